/*
 * Drives the rename window through its stages. A dry run on a worker thread fills the listing,
 * Rename applies exactly that plan in a second worker run, and the outcome replaces the listing.
 * startWorker runs one member function off the GUI thread and calls its follow-up on the GUI
 * thread once the thread finishes. So plan_, outcome_ and listingText_ are written by the worker
 * and read only afterwards. stage_ gates the Rename button and closing, and stop_ lets a dry run
 * end early when the window closes.
 */
#include "ui/rename/ComposeNamesWindow.h"

#include "i18n/Localized.h"
#include "i18n/LocalizedRename.h"
#include "ui/rename/NameListing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QVBoxLayout>
#include <utility>

ComposeNamesWindow::ComposeNamesWindow(std::vector<std::string> paths, QWidget* parent)
    : QDialog(parent), paths_(std::move(paths)), folder_(NameListing::commonFolder(paths_)) {
    setObjectName(QStringLiteral("ComposeNamesWindow"));
    setWindowTitle(LocalizedRename::kTitle());

    summary_ = new QLabel(LocalizedRename::kLooking(), this);
    summary_->setObjectName(QStringLiteral("Summary"));
    summary_->setWordWrap(true);
    busy_ = new QProgressBar(this);
    busy_->setRange(0, 0); // no end known: a busy bar
    busy_->setTextVisible(false);
    listing_ = new QPlainTextEdit(this);
    listing_->setObjectName(QStringLiteral("Listing"));
    listing_->setReadOnly(true);
    listing_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The buttons keep the keyboard: Return answers the default, Tab goes between them.
    listing_->setFocusPolicy(Qt::ClickFocus);
    listing_->setMinimumSize(560, 240);

    rename_ = new QPushButton(LocalizedRename::kRename(), this);
    rename_->setObjectName(QStringLiteral("Rename"));
    // Rename stays disabled until a plan is listed; without auto-default it never takes Return
    // from Cancel.
    rename_->setEnabled(false);
    rename_->setAutoDefault(false);
    cancel_ = new QPushButton(Localized::kCancel(), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setDefault(true);
    connect(rename_, &QPushButton::clicked, this, [this] {
        // Only a listed plan can be applied: a press at any other stage does nothing.
        if (stage_ != Stage::Listed)
            return;
        stage_ = Stage::Renaming;
        summary_->setText(LocalizedRename::kRenaming());
        rename_->setEnabled(false);
        // Both buttons are disabled while renaming, and reject() then ignores Escape and the close
        // button as well.
        cancel_->setEnabled(false);
        startWorker(&ComposeNamesWindow::renameListed, &ComposeNamesWindow::showOutcome);
    });
    connect(cancel_, &QPushButton::clicked, this, &ComposeNamesWindow::reject);

    // Cancel has the keyboard from the start, whenever the window is activated; Tab goes on
    // to Rename.
    setTabOrder(cancel_, rename_);
    cancel_->setFocus();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(rename_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(busy_);
    layout->addWidget(listing_, 1);
    layout->addLayout(buttons);

    // As in a message box: Ctrl+C copies what the window says (the listing copies its own
    // selection while it has the focus).
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &ComposeNamesWindow::copyAll);

    startWorker(&ComposeNamesWindow::lookForNames, &ComposeNamesWindow::showPlan);
}

ComposeNamesWindow::~ComposeNamesWindow() {
    // stop_ asks a running dry run to end; waiting keeps the worker from touching members as they
    // are destroyed, and the thread is deleted here because its finished handler is tied to this
    // window.
    stop_ = true;
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

QString ComposeNamesWindow::text() const {
    return summary_->text() + QStringLiteral("\n\n") + listing_->toPlainText();
}

void ComposeNamesWindow::reject() {
    // A rename under way finishes first: its outcome is what the user must see.
    if (stage_ == Stage::Renaming)
        return;
    // Setting stop_ cuts short a dry run that is still looking; later stages have nothing left for
    // it to stop.
    stop_ = true;
    QDialog::reject();
}

void ComposeNamesWindow::startWorker(void (ComposeNamesWindow::*work)(),
                                     void (ComposeNamesWindow::*then)()) {
    busy_->show();
    // The worker calls the member function on its own thread; the finished handler is queued to
    // this window's thread, where it clears worker_, hides the bar and runs the follow-up.
    worker_ = QThread::create([this, work] { (this->*work)(); });
    connect(worker_, &QThread::finished, this, [this, then] {
        // worker_ is cleared before the follow-up, so the worker that Rename starts later never
        // finds a stale pointer.
        worker_->deleteLater();
        worker_ = nullptr;
        busy_->hide();
        (this->*then)();
    });
    worker_->start();
}

void ComposeNamesWindow::lookForNames() {
    // Runs on the worker thread; stop_ is passed in, so closing the window cuts the dry run short
    // and marks the plan stopped.
    plan_ = RenamePlan::dryRun(converter_, paths_, stop_);
    listingText_ = NameListing::text(plan_, converter_, folder_, false);
}

void ComposeNamesWindow::showPlan() {
    // A stopped dry run leaves stage_ at Looking, so Rename stays disabled.
    if (plan_.stopped) {
        summary_->setText(LocalizedRename::kStopped());
        return;
    }
    stage_ = Stage::Listed;
    listing_->setPlainText(listingText_);
    const std::size_t toRename = plan_.count(RenamePlan::Entry::Kind::Rename);
    // With nothing to rename, the only button left is Cancel, relabelled Close.
    if (toRename == 0) {
        summary_->setText(LocalizedRename::kNothingToRename());
        rename_->hide();
        cancel_->setText(LocalizedRename::kClose());
        return;
    }
    summary_->setText(LocalizedRename::kToRenameSummary().arg(toRename));
    rename_->setEnabled(true);
}

void ComposeNamesWindow::renameListed() {
    // Applies plan_ as listed rather than running a fresh dry run, so only the names shown are
    // renamed.
    outcome_ = RenamePlan::apply(converter_, plan_);
    listingText_ = NameListing::text(outcome_, converter_, folder_, true);
}

void ComposeNamesWindow::showOutcome() {
    stage_ = Stage::Done;
    using Kind = RenamePlan::Entry::Kind;
    summary_->setText(LocalizedRename::kOutcome()
                          .arg(outcome_.count(Kind::Rename))
                          .arg(outcome_.count(Kind::Skipped))
                          .arg(outcome_.count(Kind::Failed)));
    listing_->setPlainText(listingText_);
    rename_->hide();
    cancel_->setText(LocalizedRename::kClose());
    // Cancel was disabled during the rename and lost the focus; it gets both back as Close.
    cancel_->setEnabled(true);
    cancel_->setFocus();
}

void ComposeNamesWindow::copyAll() const {
    QGuiApplication::clipboard()->setText(text());
}
