// The OK and Cancel buttons that close the shell's small dialogs.
#pragma once

class QHBoxLayout;
class QWidget;

namespace forms {
class PictureButton;
}

namespace kelbase {

// Makes the row: the buttons right-aligned, OK the default, named "cmdOK" and "cmdCancel".
QHBoxLayout* okCancelRow(QWidget* dialog, forms::PictureButton*& ok, forms::PictureButton*& cancel);

} // namespace kelbase
