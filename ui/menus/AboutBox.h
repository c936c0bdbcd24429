#pragma once
// The standard About box, filled from the application's metadata: the product's name, its
// version, its window icon, what it does and its licence (LocalizedAbout), and links to its web
// page and its manual page.

class QMessageBox;

// Shows the About box (a second call brings the open one forward) and returns it. The box
// does not block: it closes and deletes itself with its OK button.
QMessageBox* showAboutBox();
