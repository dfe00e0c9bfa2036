/*
 * Turns clicks in two lists, links in the browser and typed keywords into topic numbers, and shows
 * the topic each stands for. New choices go through showTopic, which checks the number, records it
 * in the history and passes it to display. Back and forward only move m_position along that
 * history and call display directly. The lists are filled in the file's own order, so a row number
 * serves as a topic or index entry number.
 */
#include "help/viewer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace help {

namespace {

// The item data under this role is a position in m_file.topics(), in both lists. An index row
// needs it because its row number is not its topic number.
constexpr int TopicRole = Qt::UserRole;

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    auto* tools = new QToolBar(this);
    tools->addAction(QStringLiteral("&Contents"), this, &HelpViewer::showContentsList);
    tools->addAction(QStringLiteral("&Index"), this, &HelpViewer::showIndex);
    m_back = tools->addAction(QStringLiteral("&Back"), this, &HelpViewer::back);
    m_forward = tools->addAction(QStringLiteral("&Forward"), this, &HelpViewer::forward);

    m_contentsList = new QListWidget(this);
    connect(m_contentsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(TopicRole).toLongLong()); });

    auto* indexPage = new QWidget(this);
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(
        new QLabel(QStringLiteral("Type the first few letters of the word you're looking for."), indexPage));
    m_search = new QLineEdit(indexPage);
    indexLayout->addWidget(m_search);
    m_indexList = new QListWidget(indexPage);
    indexLayout->addWidget(m_indexList);
    auto* display = new QPushButton(QStringLiteral("&Display"), indexPage);
    indexLayout->addWidget(display);
    connect(m_search, &QLineEdit::textEdited, this, &HelpViewer::searchIndex);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpViewer::openIndexEntry);
    connect(m_indexList, &QListWidget::itemActivated, this, &HelpViewer::openIndexEntry);
    connect(display, &QPushButton::clicked, this, &HelpViewer::openIndexEntry);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_contentsList, QStringLiteral("Contents"));
    m_tabs->addTab(indexPage, QStringLiteral("Index"));

    m_browser = new QTextBrowser(this);
    // Left on, the browser would follow a link itself and bypass the history.
    m_browser->setOpenLinks(false);
    // A link such as "topic:intro" looks up "intro"; links of other schemes do nothing.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("topic"))
            showTopic(m_file.topicByName(url.path()));
    });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(splitter);
    resize(820, 600);
    splitter->setSizes({260, 560});
    updateButtons();
}

void HelpViewer::setFile(HelpFile file)
{
    m_file = std::move(file);
    // These numbers belong to the previous file. They go before showTopic runs, or a new topic
    // with the same number as the old one would not be recorded.
    m_history.clear();
    m_position = -1;
    setWindowTitle(m_file.title().isEmpty() ? m_file.fileName() : m_file.title());
    fillLists();
    showTopic(m_file.contentsTopic());
}

void HelpViewer::fillLists()
{
    m_contentsList->clear();
    for (qsizetype i = 0; i < m_file.topics().size(); ++i) {
        auto* item = new QListWidgetItem(m_file.topics()[i].title, m_contentsList);
        item->setData(TopicRole, qlonglong(i));
    }
    m_indexList->clear();
    const QList<IndexEntry>& index = m_file.index();
    // Only neighbours are compared, so a shared keyword is noticed when its entries stand next to
    // each other.
    for (qsizetype i = 0; i < index.size(); ++i) {
        // A keyword of several topics names each one's title.
        const bool shared =
            (i > 0 && index[i - 1].keyword.compare(index[i].keyword, Qt::CaseInsensitive) == 0) ||
            (i + 1 < index.size() &&
             index[i + 1].keyword.compare(index[i].keyword, Qt::CaseInsensitive) == 0);
        // Both values go in through one arg call, so a "%2" inside a keyword stays as it is.
        const QString text =
            shared ? QStringLiteral("%1 - %2").arg(index[i].keyword, m_file.topics()[index[i].topic].title)
                   : index[i].keyword;
        auto* item = new QListWidgetItem(text, m_indexList);
        item->setData(TopicRole, qlonglong(index[i].topic));
    }
    m_search->clear();
}

void HelpViewer::showTopic(qsizetype topic)
{
    if (topic < 0 || topic >= m_file.topics().size())
        return;
    if (topic != currentTopic()) {
        // A new choice drops the topics ahead: with history 4, 7, 2 at position 0, showing 9
        // leaves 4, 9 at position 1.
        m_history.erase(m_history.begin() + (m_position + 1), m_history.end());
        m_history.append(topic);
        m_position = m_history.size() - 1;
    }
    display(topic);
}

void HelpViewer::showKeyword(const QString& keyword)
{
    showIndex();
    m_search->setText(keyword);
    // Setting the text from code does not emit textEdited, so the search is run here.
    searchIndex(keyword);
    openIndexEntry();
}

void HelpViewer::showIndex()
{
    m_tabs->setCurrentIndex(1);
    m_search->setFocus();
}

void HelpViewer::showContentsList()
{
    m_tabs->setCurrentIndex(0);
    showTopic(m_file.contentsTopic());
}

QString HelpViewer::currentTitle() const
{
    const qsizetype topic = currentTopic();
    return topic < 0 ? QString() : m_file.topics()[topic].title;
}

QString HelpViewer::selectedKeyword() const
{
    const qsizetype row = m_indexList->currentRow();
    // Read from the file, not the row's text, which may have a topic title added.
    return row < 0 ? QString() : m_file.index().value(row).keyword;
}

void HelpViewer::back()
{
    if (!canGoBack())
        return;
    --m_position;
    // Calling showTopic here would cut off the topics that forward needs.
    display(m_history[m_position]);
}

void HelpViewer::forward()
{
    if (!canGoForward())
        return;
    ++m_position;
    display(m_history[m_position]);
}

void HelpViewer::display(qsizetype topic)
{
    m_browser->setHtml(m_file.html(topic));
    // Changing the current row does not activate it, so this does not lead back into showTopic.
    m_contentsList->setCurrentRow(int(topic));
    updateButtons();
}

// Moves the index to the typed keyword, or to the nearest one.
void HelpViewer::searchIndex(const QString& text)
{
    const qsizetype entry = m_file.findKeyword(text);
    // With no entry found, the selection stays where it was.
    if (entry < 0)
        return;
    m_indexList->setCurrentRow(int(entry));
    m_indexList->scrollToItem(m_indexList->currentItem(), QAbstractItemView::PositionAtTop);
}

void HelpViewer::openIndexEntry()
{
    const QListWidgetItem* item = m_indexList->currentItem();
    if (item)
        showTopic(item->data(TopicRole).toLongLong());
}

void HelpViewer::updateButtons()
{
    m_back->setEnabled(canGoBack());
    m_forward->setEnabled(canGoForward());
}

} // namespace help
