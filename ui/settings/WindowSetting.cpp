#include "ui/settings/WindowSetting.h"

#include "hotkey/CopyWatcher.h"
#include "i18n/Localized.h"
#include "i18n/LocalizedMessage.h"
#include "keys/KeyCombination.h"
#include "platform/Alerts.h"
#include "platform/xdg/Autostart.h"
#include "prefs/LiveSettings.h"
#include "prefs/Preferences.h"
#include "ui/menus/EditItems.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/TrayIcon.h"
#include "ui/settings/DesktopTriggerLine.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/WindowEx.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

namespace {

// Return on a focused check box presses Save: under GNOME, Qt's platform theme lets Return
// toggle a check box as Space does, which would leave no key that saves from one.
class ReturnPressesSave : public QObject {
public:
    ReturnPressesSave(QPushButton* save, QObject* parent) : QObject(parent), mSave(save) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers)
            return QObject::eventFilter(watched, event);
        mSave->click();
        return true;
    }

private:
    QPushButton* mSave;
};

// The one open window; cleared as soon as it closes, before Qt deletes it.
WindowSetting* sOpenWindow = nullptr;
WindowSetting::Services sServices;
// What the next window opens with instead of the live settings, after an open step that
// stopped at the settings sRepairKeys; kept until a Save.
std::optional<LiveSettings> sRepair;
QStringList sRepairKeys;
// The combination the last registration could not take; empty once one succeeds.
QString sUnregistered;

// The key a modifier stands for, as its key cap reads on a PC keyboard.
QString keyCap(Keys::Modifier modifier) {
    switch (modifier) {
    case Keys::Modifier::Command:
        return QStringLiteral("Super");
    case Keys::Modifier::Shift:
        return QStringLiteral("Shift");
    case Keys::Modifier::Option:
        return QStringLiteral("Alt");
    case Keys::Modifier::Control:
        return QStringLiteral("Ctrl");
    }
    return {};
}

// The tooltip of a modifier's box: the key as Linux names it.
QString tooltip(Keys::Modifier modifier) {
    switch (modifier) {
    case Keys::Modifier::Command:
        return Localized::kTip_command();
    case Keys::Modifier::Shift:
        return Localized::kTip_shift();
    case Keys::Modifier::Option:
        return Localized::kTip_option();
    case Keys::Modifier::Control:
        return Localized::kTip_control();
    }
    return {};
}

QString cautionText(const QString& key) {
    return QStringLiteral("\u26A0 ") + Localized::kCaution_No_Modifier().arg(key);
}

QString saveFailureMessage(const Preferences::PrefsClass* prefs) {
    const QString file = prefs ? prefs->prefsFile() : QString();
    const QString reason =
        prefs ? prefs->lastSaveReason()
              : QCoreApplication::translate("WindowSetting", "The preference store is not set up.");
    return LocalizedMessage::kSaveFailed(file.isEmpty() ? QStringLiteral("-") : file, reason);
}

} // namespace

void WindowSetting::setServices(const Services& services) {
    sServices = services;
}

void WindowSetting::openNextWith(const LiveSettings& values, const QStringList& missingKeys) {
    sRepair = values;
    sRepairKeys = missingKeys;
}

void WindowSetting::setRegistrationState(const QString& combination, bool registered) {
    sUnregistered = registered ? QString() : combination;
    if (sOpenWindow)
        sOpenWindow->showRegistrationState();
}

void WindowSetting::showRegistrationState() {
    mNoteNotRegistered->setText(Localized::kNote_Not_Registered().arg(sUnregistered));
    mNoteNotRegistered->setVisible(!sUnregistered.isEmpty());
}

WindowSetting* WindowSetting::instance() {
    if (!sOpenWindow) {
        sOpenWindow = new WindowSetting;
        sOpenWindow->show();
    }
    return sOpenWindow;
}

WindowSetting::WindowSetting() {
    Layout();
    CreateControls();
    arrangeControls();
    centreOnPrimaryScreen();
    Event_Open();
}

WindowSetting::~WindowSetting() {
    if (sOpenWindow == this)
        sOpenWindow = nullptr;
}

void WindowSetting::Layout() {
    setObjectName(QStringLiteral("WindowSetting"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A title bar with no close, minimize or maximize button: Save and Cancel leave it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localized::kTovalin_Dove_Preferences());
    // File > Preferences would only bring this window back to where it is.
    setProperty(EditItems::kItemsOffProperty, QStringList{QStringLiteral("FilePreferences")});

    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    // The window takes exactly the size of its menu bar and content: it cannot be resized.
    mLayout->setSizeConstraint(QLayout::SetFixedSize);
    // Lines around the controls, each shown only when it has something to say.
    const auto line = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(20, 12, 20, 0);
        label->hide();
        mLayout->addWidget(label);
        return label;
    };
    mNoteNotRegistered = line("NoteNotRegistered");
    mNoteMissingSetting = line("NoteMissingSetting");
    // Where the desktop holds the key, the key it holds and where to change it.
    mLayout->addWidget(DesktopTriggerLine::make(this));
    // What the desktop holds for the key the program bound there, or why it refused it.
    mNoteDesktopKey = line("NoteDesktopKey");
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("Content"));
    mLayout->addWidget(mContent);
    attachMenuBar();
}

void WindowSetting::CreateControls() {
    // Each control's place comes from arrangeControls, the keyboard's order from
    // setReadingOrder.
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, mContent);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    mPushButton1 = button("PushButton1", Localized::kSave());
    auto* returnPressesSave = new ReturnPressesSave(mPushButton1, this);
    const auto checkBox = [this, returnPressesSave](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, mContent);
        c->setObjectName(QLatin1String(name));
        c->installEventFilter(returnPressesSave);
        return c;
    };

    mPushButton1->setDefault(true);
    connect(mPushButton1, &QPushButton::clicked, this, &WindowSetting::PushButton1_Action);
    mPushButton2 = button("PushButton2", Localized::kCancel());
    // Return on a focused Cancel presses Cancel, as on any Linux dialog; elsewhere it
    // presses Save (keyPressEvent).
    mPushButton2->setAutoDefault(true);
    connect(mPushButton2, &QPushButton::clicked, this, &WindowSetting::PushButton2_Action);

    mCheckBox_WarningCC =
        checkBox("CheckBox_WarningCC", Localized::kWarning_Combining_Characters());
    mCheckBox_WarningEM = checkBox("CheckBox_WarningEM", Localized::kWarning_Emoji_Modifiers());
    mCheckBox_VariationSequences =
        checkBox("CheckBox_VariationSequences", Localized::kWrite_Variation_Sequences());
    mCheckBox_ComposeEveryCopy =
        checkBox("CheckBox_ComposeEveryCopy", Localized::kCompose_Every_Copy());
    mCheckBox_NotifyAfterConversion =
        checkBox("CheckBox_NotifyAfterConversion", Localized::kNotify_After_Conversion());
    mCheckBox_StartAtLogin = checkBox("CheckBox_StartAtLogin", Localized::kStart_at_login());
    // One box per row of the modifier table, captioned with the name the preference file
    // stores (never translated) and the key it stands for; the tooltips name the keys as
    // Linux does.
    for (const Keys::ModifierSpelling& row : Keys::kModifierTable) {
        const QString name =
            QString::fromUtf8(row.preferenceName.data(), qsizetype(row.preferenceName.size()));
        QCheckBox* c = checkBox(("CheckBox_" + name).toLatin1().constData(),
                                Localized::kModifier_Caption().arg(name, keyCap(row.modifier)));
        c->setToolTip(tooltip(row.modifier));
        mModifierBoxes.at(std::size_t(row.modifier)) = c;
    }
    mCheckBox_command = modifierBox(Keys::Modifier::Command);
    mCheckBox_option = modifierBox(Keys::Modifier::Option);
    mCheckBox_control = modifierBox(Keys::Modifier::Control);
    mCheckBox_shift = modifierBox(Keys::Modifier::Shift);

    mPopupMenuFkey = new QComboBox(mContent);
    mPopupMenuFkey->setObjectName(QStringLiteral("PopupMenuFkey"));
    for (int key = 1; key <= Keys::kFunctionKeyCount; ++key)
        if (const std::optional<Keys::KeyCombination> fkey = Keys::KeyCombination::make(key, {}))
            mPopupMenuFkey->addItem(QString::fromStdString(fkey->functionKeyName()));
    mPopupMenuFkey->setCurrentIndex(0);

    mSeparator1 = new QFrame(mContent);
    mSeparator1->setObjectName(QStringLiteral("Separator1"));
    mSeparator1->setFrameShape(QFrame::HLine);
    mSeparator1->setFrameShadow(QFrame::Sunken);

    mLabel_Hotkey = new QLabel(Localized::kHot_Key_Label(), mContent);
    mLabel_Hotkey->setObjectName(QStringLiteral("Label_Hotkey"));
    mLabel_Hotkey->setBuddy(mPopupMenuFkey);
    // Above Save and Cancel, its row kept while hidden, so that the box just unticked does not
    // move from under the pointer when the line comes and goes.
    mCautionNoModifier = new QLabel(mContent);
    mCautionNoModifier->setObjectName(QStringLiteral("CautionNoModifier"));
    mCautionNoModifier->setWordWrap(true);
    mCautionNoModifier->setTextFormat(Qt::PlainText);
    mCautionNoModifier->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mCautionNoModifier->hide();

    setReadingOrder();
}

void WindowSetting::setReadingOrder() {
    // Tab goes the way the window reads, left to right and top to bottom, as the combination
    // reads: the modifiers, then the key beside them; the switches below; Cancel and Save.
    // Focus starts on the first of them.
    const std::array<QWidget*, 13> order = {mCheckBox_command,
                                            mCheckBox_option,
                                            mCheckBox_control,
                                            mCheckBox_shift,
                                            mPopupMenuFkey,
                                            mCheckBox_WarningCC,
                                            mCheckBox_WarningEM,
                                            mCheckBox_VariationSequences,
                                            mCheckBox_ComposeEveryCopy,
                                            mCheckBox_NotifyAfterConversion,
                                            mCheckBox_StartAtLogin,
                                            mPushButton2,
                                            mPushButton1};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    order.front()->setFocus();
}

void WindowSetting::arrangeControls() {
    namespace L = SettingsLayout;
    std::array<QWidget*, L::kControlCount> controls{};
    controls[L::Label_Hotkey] = mLabel_Hotkey;
    controls[L::CheckBox_command] = mCheckBox_command;
    controls[L::CheckBox_option] = mCheckBox_option;
    controls[L::CheckBox_control] = mCheckBox_control;
    controls[L::CheckBox_shift] = mCheckBox_shift;
    controls[L::PopupMenuFkey] = mPopupMenuFkey;
    controls[L::Separator1] = mSeparator1;
    controls[L::CheckBox_WarningCC] = mCheckBox_WarningCC;
    controls[L::CheckBox_WarningEM] = mCheckBox_WarningEM;
    controls[L::CheckBox_VariationSequences] = mCheckBox_VariationSequences;
    controls[L::CheckBox_ComposeEveryCopy] = mCheckBox_ComposeEveryCopy;
    controls[L::CheckBox_NotifyAfterConversion] = mCheckBox_NotifyAfterConversion;
    controls[L::CheckBox_StartAtLogin] = mCheckBox_StartAtLogin;
    controls[L::CautionNoModifier] = mCautionNoModifier;
    controls[L::PushButton2] = mPushButton2;
    controls[L::PushButton1] = mPushButton1;
    L::Sizes needed;
    for (int i = 0; i < L::kControlCount; ++i)
        needed[i] = controls[i]->sizeHint();
    // A line has no text to fit: it keeps its thickness whatever the style proposes. The
    // caution wraps: it needs the height of its longest text (with the longest key name) at
    // the width the other rows leave it.
    needed[L::Separator1] = QSize();
    needed[L::CautionNoModifier] = QSize();
    L::Arrangement a = L::arrange(needed);
    const QString shown = mCautionNoModifier->text();
    mCautionNoModifier->setText(cautionText(QStringLiteral("F20")));
    needed[L::CautionNoModifier] =
        QSize(0, mCautionNoModifier->heightForWidth(a.rects[L::CautionNoModifier].width()));
    mCautionNoModifier->setText(shown);
    a = L::arrange(needed);
    for (int i = 0; i < L::kControlCount; ++i)
        controls[i]->setGeometry(a.rects[i]);
    mContent->setFixedSize(a.content);
    mLayout->activate();
}

void WindowSetting::centreOnPrimaryScreen() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    // The menu bar joins the layout when the window is shown; it is counted already.
    QSize size = sizeHint();
    if (!mLayout->menuBar()) {
        const QMenuBar* bar = MainMenuBar();
        size.rheight() +=
            bar->hasHeightForWidth() ? bar->heightForWidth(size.width()) : bar->sizeHint().height();
    }
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, primary->availableGeometry())
             .topLeft());
}

void WindowSetting::Event_Open() {
    const LiveSettings* live = sRepair ? &*sRepair : sServices.settings;
    // What the desktop holds for the key the program bound there, or why it refused it.
    if (const QString holds = sServices.desktopHolds ? sServices.desktopHolds() : QString();
        !holds.isEmpty()) {
        mNoteDesktopKey->setText(holds);
        mNoteDesktopKey->show();
    }
    showRegistrationState();
    mCheckBox_StartAtLogin->setChecked(Platform::XdgAutostart::isEnabled());
    // Where the clipboard cannot be watched the box stays off, its tooltip saying why.
    const std::string unwatchable = Hotkey::composeEveryCopyUnavailable();
    mCheckBox_ComposeEveryCopy->setEnabled(unwatchable.empty());
    mCheckBox_ComposeEveryCopy->setToolTip(composeEveryCopyToolTip(unwatchable));
    if (sRepair) {
        QStringList named;
        for (const QString& key : sRepairKeys)
            named << QLatin1Char('"') + key + QLatin1Char('"');
        mNoteMissingSetting->setText(
            Localized::kNote_Missing_Setting().arg(named.join(QStringLiteral(", "))));
        mNoteMissingSetting->show();
    }
    for (QCheckBox* box : {mCheckBox_command, mCheckBox_option, mCheckBox_control, mCheckBox_shift})
        connect(box, &QCheckBox::toggled, this, &WindowSetting::updateCaution);
    connect(mPopupMenuFkey, &QComboBox::currentIndexChanged, this, &WindowSetting::updateCaution);
    if (!live) {
        updateCaution();
        return;
    }

    // What the window cannot show is kept as it is and saved back unchanged, never replaced
    // by a value the user did not choose.
    for (const std::string& name : live->Modifiers) {
        if (const std::optional<Keys::Modifier> m = Keys::modifierNamed(name))
            modifierBox(*m)->setChecked(true);
        else if (!(live->Modifiers.size() == 1 && name.empty())) // "": the stored "no modifier"
            mUnshownModifiers.push_back(name);
    }

    if (const std::optional<int> key = Keys::parseFunctionKeyName(live->FKey)) {
        mPopupMenuFkey->setCurrentIndex(*key - 1);
    } else {
        mUnshownKey = live->FKey;
        mPopupMenuFkey->setPlaceholderText(QString::fromStdString(live->FKey));
        mPopupMenuFkey->setCurrentIndex(-1);
    }

    mCheckBox_WarningCC->setChecked(live->IsWarningCombiningCharacters);
    mCheckBox_WarningEM->setChecked(live->IsWarningEmojiModifiers);
    // The switches the tray menu holds too are the program's as they are now, also after an
    // open step that stopped.
    const LiveSettings* now = sServices.settings ? sServices.settings : live;
    mCheckBox_VariationSequences->setChecked(now->IsWritingVariationSequences);
    mCheckBox_ComposeEveryCopy->setChecked(now->IsComposingEveryCopy);
    mCheckBox_NotifyAfterConversion->setChecked(now->NotifyAfterConversion);

    updateCaution();
    WindowEx::AdjustWindow(this);
}

void WindowSetting::updateCaution() {
    // Saving a key without a modifier is allowed; the user is told what it means meanwhile.
    const bool bare = !mCheckBox_command->isChecked() && !mCheckBox_option->isChecked() &&
                      !mCheckBox_control->isChecked() && !mCheckBox_shift->isChecked();
    mCautionNoModifier->setText(cautionText(selectedKeyName()));
    mCautionNoModifier->setVisible(bare);
}

void WindowSetting::PushButton1_Action() {
    LiveSettings* live = sServices.settings;
    LiveSettings settings;
    // The table's order, whatever the order on screen or in the list the window opened with;
    // names it could not show follow as they were.
    for (const Keys::ModifierSpelling& row : Keys::kModifierTable)
        if (modifierBox(row.modifier)->isChecked())
            settings.Modifiers.emplace_back(row.preferenceName);
    settings.Modifiers.insert(settings.Modifiers.end(), mUnshownModifiers.begin(),
                              mUnshownModifiers.end());
    settings.FKey = selectedKeyName().toStdString();
    settings.IsWarningCombiningCharacters = mCheckBox_WarningCC->isChecked();
    settings.IsWarningEmojiModifiers = mCheckBox_WarningEM->isChecked();

    saveTraySwitches(settings, live);
    if (live) {
        *live = settings;
        Hotkey::followComposeEveryCopy();
    }
    sRepair.reset();
    Preferences::PrefsClass* prefs = Preferences::Prefs.get();
    if (prefs)
        Preferences::storeLiveSettings(*prefs, settings);

    // A failed write loses nothing now: the live settings and the hot key take the new
    // values all the same. The user learns that they will not survive a restart.
    if (!prefs || !prefs->Save()) {
        if (Platform::Alerts* alerts = sServices.alerts)
            alerts->showError(saveFailureMessage(prefs).toStdString());
    }

    if (live && sServices.registerHotkeyAgain)
        sServices.registerHotkeyAgain();
    close();
}

void WindowSetting::saveTraySwitches(LiveSettings& settings, const LiveSettings* live) {
    settings.IsWritingVariationSequences = mCheckBox_VariationSequences->isChecked();
    settings.NotifyAfterConversion = mCheckBox_NotifyAfterConversion->isChecked();
    settings.IsComposingEveryCopy = mCheckBox_ComposeEveryCopy->isChecked();
    // The tray menu's items show the same switches.
    variationSequencesAction()->setChecked(settings.IsWritingVariationSequences);
    composeEveryCopyAction()->setChecked(settings.IsComposingEveryCopy);
    Preferences::PrefsClass* prefs = Preferences::Prefs.get();
    if (prefs) {
        // Each is stored once the user has chosen it, here by changing it: a file without
        // them keeps meaning "as the program decides".
        if (!live || live->IsWritingVariationSequences != settings.IsWritingVariationSequences)
            Preferences::storeWritingVariationSequences(*prefs,
                                                        settings.IsWritingVariationSequences);
        if (!live || live->IsComposingEveryCopy != settings.IsComposingEveryCopy)
            Preferences::storeComposingEveryCopy(*prefs, settings.IsComposingEveryCopy);
        if (!live || live->NotifyAfterConversion != settings.NotifyAfterConversion)
            prefs->Set(QLatin1String(Preferences::kNotifyAfterConversion),
                       settings.NotifyAfterConversion);
    }
    const bool startAtLogin = mCheckBox_StartAtLogin->isChecked();
    if (startAtLogin != Platform::XdgAutostart::isEnabled()) {
        QString error;
        if (!Platform::XdgAutostart::setEnabled(startAtLogin, &error) && sServices.alerts)
            sServices.alerts->showError(error.toStdString());
        startAtLoginAction()->setChecked(Platform::XdgAutostart::isEnabled());
    }
}

QCheckBox* WindowSetting::modifierBox(Keys::Modifier modifier) const {
    return mModifierBoxes.at(std::size_t(modifier));
}

QString WindowSetting::selectedKeyName() const {
    const int row = mPopupMenuFkey->currentIndex();
    if (row < 0 && mUnshownKey)
        return QString::fromStdString(*mUnshownKey);
    return mPopupMenuFkey->itemText(row);
}

void WindowSetting::PushButton2_Action() {
    close();
}

void WindowSetting::performClose() {
    PushButton2_Action();
}

void WindowSetting::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The menu bar has just joined the layout: take its height now, before the window
    // reaches the screen, rather than resizing it once it is there.
    mLayout->activate();
}

void WindowSetting::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control leaves alone arrive here: Return presses the default button
    // Save, Escape presses Cancel.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        mPushButton1->click();
        return;
    case Qt::Key_Escape:
        mPushButton2->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WindowSetting::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (sOpenWindow == this)
        sOpenWindow = nullptr;
}

void WindowSetting::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (mSeparator1 &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        arrangeControls();
}

void WindowSetting::attachMenuBar() {
    // The application's one menu bar goes into the layout's menu bar slot while the window is
    // shown, and back to no parent when it hides, so it outlives this window.
    embedMainMenuBar(this);
}
