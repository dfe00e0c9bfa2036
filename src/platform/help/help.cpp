#include "help/help.h"

#include "forms/modal.h"
#include "forms/msgbox.h"
#include "help/viewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>

namespace help {

namespace {

QPointer<HelpViewer> g_viewer;

void report(const QString& text)
{
    forms::msgBox(text, forms::mb::Exclamation, QStringLiteral("Help"));
}

// The program's main window: the largest window on the screen that has a menu bar.
QWidget* mainWindow(const QWidget* besides)
{
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == besides || !w->isVisible() || !w->findChild<QMenuBar*>())
            continue;
        if (!found || w->width() * w->height() > found->width() * found->height())
            found = w;
    }
    return found;
}

// Where the main window's own working area starts: below its menu bar and tool bar.
int workTop(const QWidget* main)
{
    if (const QMdiArea* area = main->findChild<QMdiArea*>(); area && area->isVisible())
        return area->mapToGlobal(QPoint(0, 0)).y();
    if (const QMenuBar* bar = main->findChild<QMenuBar*>(); bar && bar->isVisible())
        return bar->mapToGlobal(QPoint(0, bar->height())).y();
    return main->geometry().top();
}

} // namespace

QRect viewerPlace(const QRect& main, int workTop, const QRect& screen, const QSize& wanted)
{
    const QSize size = wanted.boundedTo(screen.size());
    QRect place(QPoint(0, 0), size);
    if (screen.right() - main.right() >= size.width()) {
        place.moveTopLeft(QPoint(main.right() + 1, main.top()));
    } else if (main.left() - screen.left() >= size.width()) {
        place.moveTopLeft(QPoint(main.left() - size.width(), main.top()));
    } else {
        // No room beside the main window: against the screen's right edge, below the main window's
        // menu bar and tool bar, as high as the screen leaves.
        const int top = qBound(screen.top(), workTop, screen.bottom());
        place = QRect(QPoint(screen.right() - size.width() + 1, top),
                      QSize(size.width(), qMin(size.height(), screen.bottom() - top + 1)));
    }
    if (place.bottom() > screen.bottom())
        place.moveBottom(screen.bottom());
    if (place.top() < screen.top())
        place.moveTop(screen.top());
    return place;
}

namespace {

// Places a viewer that has just been shown, so that its frame is known.
void placeViewer(HelpViewer* viewer)
{
    const QWidget* main = mainWindow(viewer);
    if (!main || !main->screen())
        return;
    const QSize frame = viewer->frameGeometry().size() - viewer->size();
    const QRect place = viewerPlace(main->frameGeometry(), workTop(main), main->screen()->availableGeometry(),
                                    viewer->frameGeometry().size());
    viewer->resize(place.size() - frame);
    viewer->move(place.topLeft());
}

// Loads the file into the viewer (made on first use), or reports why it cannot.
HelpViewer* open(const QString& path)
{
    QString error;
    std::optional<HelpFile> file = HelpFile::load(path, &error);
    if (!file) {
        report(error);
        return nullptr;
    }
    const bool made = !g_viewer;
    if (made) {
        g_viewer = new HelpViewer;
        g_viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The file already shown keeps its place and history.
    const bool same = !g_viewer->file().topics().isEmpty() && g_viewer->file().path() == file->path();
    if (!same)
        g_viewer->setFile(std::move(*file));
    // Help can be read and closed while a modal window is up, such as the welcome screen.
    forms::showModeless(g_viewer);
    if (made)
        placeViewer(g_viewer);
    // Asked for while a modal window is up, help opens beside that window, not over it: placed now,
    // it is shown once more so that it moves clear of the modal window where it covers it.
    if (made && forms::innermostModal())
        forms::showModeless(g_viewer);
    return g_viewer;
}

} // namespace

bool showContents(const QString& file)
{
    HelpViewer* viewer = open(file);
    if (!viewer)
        return false;
    viewer->showContentsList();
    return true;
}

bool showKeyword(const QString& file, const QString& keyword)
{
    HelpViewer* viewer = open(file);
    if (!viewer)
        return false;
    viewer->showKeyword(keyword);
    return true;
}

bool showContext(const QString& file, int contextId)
{
    HelpViewer* viewer = open(file);
    if (!viewer)
        return false;
    const qsizetype topic = viewer->file().topicById(contextId);
    if (topic < 0) {
        report(QStringLiteral("The help file %1 has no topic with the context id %2.")
                   .arg(viewer->file().fileName())
                   .arg(contextId));
        viewer->showContentsList();
        return true;
    }
    viewer->showTopic(topic);
    return true;
}

void handleRequest(const forms::HelpRequest& request)
{
    switch (request.command) {
    case forms::helpcmd::Contents:
        showContents(request.file);
        break;
    case forms::helpcmd::Context:
    case forms::helpcmd::ContextPopup:
        showContext(request.file, request.context);
        break;
    case forms::helpcmd::Key:
    case forms::helpcmd::PartialKey:
        showKeyword(request.file, request.key);
        break;
    case forms::helpcmd::Quit:
        closeViewer();
        break;
    default:
        break;
    }
}

void install()
{
    forms::setHelpHandler(&handleRequest);
}

HelpViewer* viewer()
{
    return g_viewer.data();
}

void closeViewer()
{
    if (g_viewer)
        g_viewer->close();
}

} // namespace help
