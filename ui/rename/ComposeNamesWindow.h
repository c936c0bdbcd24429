#pragma once
// The window a file manager's "Compose File Names (NFC)" opens: the renamer's dry run over the
// chosen files and folders (folders with their contents), made on a worker thread while a busy
// bar shows; then Rename, which renames exactly what it listed, and Cancel (the default, and
// Escape); or only Close when there is nothing to rename. After Rename it shows what was
// renamed, skipped and failed. Ctrl+C copies everything it says.

#include "tools/rename/NameConverter.h"
#include "tools/rename/RenamePlan.h"

#include <QDialog>
#include <atomic>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

class ComposeNamesWindow : public QDialog {
    Q_OBJECT
public:
    explicit ComposeNamesWindow(std::vector<std::string> paths, QWidget* parent = nullptr);
    ~ComposeNamesWindow() override;

    // The window's whole text: its summary line and its listing.
    QString text() const;

public slots:
    void reject() override;

private:
    enum class Stage { Looking, Listed, Renaming, Done };

    void startWorker(void (ComposeNamesWindow::*work)(), void (ComposeNamesWindow::*then)());
    void lookForNames();
    void showPlan();
    void renameListed();
    void showOutcome();
    void copyAll() const;

    const std::vector<std::string> paths_;
    const std::string folder_; // the folder that holds every path, as the listing shows it
    const NameConverter converter_{"", false};
    std::atomic<bool> stop_{false};
    RenamePlan::Listing plan_;
    RenamePlan::Listing outcome_;
    QString listingText_; // written by the worker with its listing
    Stage stage_ = Stage::Looking;
    QThread* worker_ = nullptr;

    QLabel* summary_;
    QProgressBar* busy_;
    QPlainTextEdit* listing_;
    QPushButton* rename_;
    QPushButton* cancel_;
};
