#include "help/help.h"

#include "forms/msgbox.h"
#include "help/viewer.h"

#include <QFileInfo>
#include <QPointer>

namespace help {

namespace {

QPointer<HelpViewer> g_viewer;

void report(const QString& text)
{
    forms::msgBox(text, forms::mb::Exclamation, QStringLiteral("Help"));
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
    if (!g_viewer) {
        g_viewer = new HelpViewer;
        g_viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The file already shown keeps its place and history.
    const bool same = !g_viewer->file().topics().isEmpty() && g_viewer->file().path() == file->path();
    if (!same)
        g_viewer->setFile(std::move(*file));
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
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
