#pragma once
// The settings window: the hot key's function key and modifiers, the two conversion warnings,
// and the switches the tray menu holds too (variation sequences, compose every copy, the
// notification after each conversion, start at login). It opens with the live settings; Save writes
// them to the live settings and the preference store (and the autostart entry) and registers the
// hot key again; Cancel only closes. At most one exists, and closing destroys it.

#include "keys/Modifiers.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct LiveSettings;
namespace Platform {
class Alerts;
}
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

class WindowSetting : public QWidget {
    Q_OBJECT
public:
    // What every settings window works with, given once by the program before the first one
    // opens: the live settings it opens with and Save writes (none: it opens with nothing
    // ticked, and Save neither keeps the values nor registers the hot key again), where it
    // reports a preference file it could not write, and what registers the hot key of the
    // live settings again after Save has changed them.
    struct Services {
        LiveSettings* settings = nullptr;
        Platform::Alerts* alerts = nullptr;
        std::function<void()> registerHotkeyAgain;
        // A sentence on what the desktop holds for the hot key, where the program bound it
        // there (a GNOME shortcut, a sway binding) or the desktop refused; empty: no line.
        std::function<QString()> desktopHolds;
    };
    static void setServices(const Services& services);

    // After an open step that stopped at the settings `missingKeys` (missing from the
    // preference file, or unusable there): the next window opens with `values` (the stored
    // settings that are usable, the defaults for the others) and a line that names each of
    // those settings, until a Save.
    static void openNextWith(const LiveSettings& values, const QStringList& missingKeys);

    // The hot key as the last registration left it: `combination` ("Super+F14") and whether it
    // was registered. While it is not, every window says which combination could not be
    // registered, until a registration succeeds.
    static void setRegistrationState(const QString& combination, bool registered);

    // The open window, or a new one (filled from the live settings, placed and shown). An open
    // window is returned as it is, unsaved edits included; the caller brings it to the front.
    static WindowSetting* instance();
    ~WindowSetting() override;

    QPushButton* PushButton1() const { return mPushButton1; }
    QPushButton* PushButton2() const { return mPushButton2; }
    QCheckBox* CheckBox_WarningCC() const { return mCheckBox_WarningCC; }
    QCheckBox* CheckBox_WarningEM() const { return mCheckBox_WarningEM; }
    QCheckBox* CheckBox_command() const { return mCheckBox_command; }
    QCheckBox* CheckBox_option() const { return mCheckBox_option; }
    QCheckBox* CheckBox_control() const { return mCheckBox_control; }
    QCheckBox* CheckBox_shift() const { return mCheckBox_shift; }
    QComboBox* PopupMenuFkey() const { return mPopupMenuFkey; }
    QFrame* Separator1() const { return mSeparator1; }
    QLabel* Label_Hotkey() const { return mLabel_Hotkey; }
    QCheckBox* CheckBox_VariationSequences() const { return mCheckBox_VariationSequences; }
    QCheckBox* CheckBox_ComposeEveryCopy() const { return mCheckBox_ComposeEveryCopy; }
    QCheckBox* CheckBox_NotifyAfterConversion() const { return mCheckBox_NotifyAfterConversion; }
    QCheckBox* CheckBox_StartAtLogin() const { return mCheckBox_StartAtLogin; }
    // The line about a combination that could not be registered.
    QLabel* NoteNotRegistered() const { return mNoteNotRegistered; }
    // The line about a setting the preference file lacked, and the caution shown while no
    // modifier is ticked.
    QLabel* NoteMissingSetting() const { return mNoteMissingSetting; }
    QLabel* CautionNoModifier() const { return mCautionNoModifier; }
    // What the desktop holds for the hot key (Services::desktopHolds).
    QLabel* NoteDesktopKey() const { return mNoteDesktopKey; }

    // Save: live settings and store, the store's file, the hot key; then closes.
    void PushButton1_Action();
    // Cancel: closes, nothing else.
    void PushButton2_Action();
    // File > Close and Ctrl+W: the window has no close button, so it answers the menu's close
    // itself, as Cancel.
    Q_INVOKABLE void performClose();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowSetting();
    void Layout();
    void CreateControls();
    void setReadingOrder();
    void updateCaution();
    void Event_Open();
    QCheckBox* modifierBox(Keys::Modifier modifier) const;
    // The selected row's key name, or the live key the window could not show while no row
    // is chosen.
    QString selectedKeyName() const;
    // Places the controls for the current style and texts and fixes the window's size.
    void arrangeControls();
    void centreOnPrimaryScreen();
    void attachMenuBar();
    void showRegistrationState();
    // Save's part for the switches the tray menu holds too, which it follows.
    void saveTraySwitches(LiveSettings& settings, const LiveSettings* live);

    QVBoxLayout* mLayout = nullptr;
    QWidget* mContent = nullptr;
    QPushButton* mPushButton1 = nullptr;
    QPushButton* mPushButton2 = nullptr;
    QCheckBox* mCheckBox_WarningCC = nullptr;
    QCheckBox* mCheckBox_WarningEM = nullptr;
    QCheckBox* mCheckBox_command = nullptr;
    QCheckBox* mCheckBox_option = nullptr;
    QCheckBox* mCheckBox_control = nullptr;
    QCheckBox* mCheckBox_shift = nullptr;
    std::array<QCheckBox*, Keys::kModifierTable.size()> mModifierBoxes{}; // by Keys::Modifier
    QComboBox* mPopupMenuFkey = nullptr;
    QFrame* mSeparator1 = nullptr;
    QLabel* mLabel_Hotkey = nullptr;
    QCheckBox* mCheckBox_VariationSequences = nullptr;
    QCheckBox* mCheckBox_ComposeEveryCopy = nullptr;
    QCheckBox* mCheckBox_NotifyAfterConversion = nullptr;
    QCheckBox* mCheckBox_StartAtLogin = nullptr;
    QLabel* mNoteNotRegistered = nullptr;
    QLabel* mNoteMissingSetting = nullptr;
    QLabel* mCautionNoModifier = nullptr;
    QLabel* mNoteDesktopKey = nullptr;
    // Live values the window has no control for, saved back as they are.
    std::optional<std::string> mUnshownKey;
    std::vector<std::string> mUnshownModifiers;
};
