#pragma once
// The standard About box, filled only from the application's metadata: the product's name,
// its version, its window icon and LocalizedAbout::kDescription().

class QMessageBox;

// Shows the About box (a second call brings the open one forward) and returns it. The box
// does not block: it closes and deletes itself with its OK button.
QMessageBox* showAboutBox();
