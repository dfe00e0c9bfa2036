// The help engine's calls: open a help file at its contents, at a keyword (or the nearest one in its
// index) or at a context id. All files show in one viewer window, reused from call to call. A file
// that cannot be found or read, or an unknown context id, is reported in a message titled "Help".
#pragma once

#include "forms/help.h"

#include <QRect>
#include <QString>

namespace help {

class HelpViewer;

// Each takes the help file's path (its file name is matched without regard to letter case) and
// returns whether the viewer shows the file.
bool showContents(const QString& file);
bool showKeyword(const QString& file, const QString& keyword);
// An id that no topic has shows the message and then the contents.
bool showContext(const QString& file, int contextId);

// The common dialog's help call: Contents, Context (and ContextPopup), Key (and PartialKey, which
// opens the index at the nearest keyword as well) and Quit, which closes the viewer.
void handleRequest(const forms::HelpRequest& request);
// Makes this engine the one the common dialog calls; the program does it once at start-up.
void install();

// Where a new viewer of the wanted size opens: beside the main window (its frame `main`) on its
// right, else on its left; when the screen has no room beside it, against the screen's right edge
// from `workTop` (below the main window's menu bar and tool bar) down. Always on the screen.
QRect viewerPlace(const QRect& main, int workTop, const QRect& screen, const QSize& wanted);

// The viewer window while it is open, else null.
HelpViewer* viewer();
// Closes the viewer (as the program does when it ends).
void closeViewer();

} // namespace help
