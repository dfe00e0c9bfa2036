// The help viewer: one window for every help file, with a contents list, a keyword index searched as
// a keyword is typed, the topic shown beside them, links between topics, and Back and Forward.
#pragma once

#include "help/helpfile.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QAction;

namespace help {

class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows a file (replacing the one shown), at its contents topic.
    void setFile(HelpFile file);
    const HelpFile& file() const { return m_file; }

    // Shows a topic of the file and records it in the history (unless it is the one shown).
    void showTopic(qsizetype topic);
    // Opens the index at the keyword, or at the nearest one, and shows its topic.
    void showKeyword(const QString& keyword);
    void showIndex();
    void showContentsList();

    qsizetype currentTopic() const { return m_history.value(m_position, -1); }
    QString currentTitle() const;
    // The keyword the index has selected; empty when none is.
    QString selectedKeyword() const;

    bool canGoBack() const { return m_position > 0; }
    bool canGoForward() const { return m_position + 1 < m_history.size(); }
    void back();
    void forward();

    // The parts of the window, for tests that drive it as a user would.
    QLineEdit* indexSearch() const { return m_search; }
    QListWidget* indexList() const { return m_indexList; }
    QListWidget* contentsList() const { return m_contentsList; }
    QTextBrowser* topicView() const { return m_browser; }

private:
    void display(qsizetype topic);
    void fillLists();
    void searchIndex(const QString& text);
    void openIndexEntry();
    void updateButtons();

    HelpFile m_file;
    QList<qsizetype> m_history;
    qsizetype m_position = -1;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_contentsList = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_indexList = nullptr;
    QTextBrowser* m_browser = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
};

} // namespace help
