// The page laid out like the paper page from its box table, and the behaviour of its boxes and
// help labels: Enter as Tab, key codes to FormKeys, GotFocus selection, LostFocus checks by kind,
// help at the labels' keywords with their pointer icons.
#include "pages/main/boxcontrols.h"
#include "pages/main/pagebase.h"
#include "pages/main/pageservices.h"

#include "forms/keys.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "shell/checks.h"
#include "shell/core/taxyear.h"
#include "shell/helpids.h"
#include "shell/sections.h"
#include "vb/dates.h"
#include "vb/text.h"
#include "vb/variant.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace pages {

namespace {

// Grid columns of a pane: the question label, then a box-number label and its box for each box
// of the line.
constexpr int QuestionColumn = 0;
constexpr int FirstNumberColumn = 1;
constexpr int WholeLine = -1;
// Text boxes are as wide as the characters their limit lets in, this many without a limit, and
// at most this many wide (a longer text scrolls within its box).
constexpr int TextBoxDefault = 30;
constexpr int WidestBox = 60;
// The room a tick box keeps on its right, so the next label on its line does not touch it.
constexpr int TickRoom = 14;
// Added to a page's size hint so that rounding never brings the scroll bars back.
constexpr int SizeSlack = 8;
// Questions longer than this wrap.
constexpr std::size_t LongQuestion = 40;
// An empty column right of the boxes; it is added after the last column the lines take.
constexpr int SpareColumn = -1;

// A label of its own look takes a font of its own; the others keep the page's, which they share.
void setLook(forms::Label* label, Look look)
{
    QFont font = label->font();
    switch (look) {
    case Look::Heading:
        font.setBold(true);
        label->setFont(font);
        break;
    case Look::Note:
        font.setItalic(true);
        font.setPointSizeF(font.pointSizeF() * 0.9);
        label->setFont(font);
        break;
    case Look::Signature:
        label->setFrameShape(QFrame::Box);
        label->setMinimumSize(260, 44);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        break;
    case Look::Question:
        break;
    }
}

// The widths of the boxes of a page, measured once in the font they share.
class BoxWidths
{
public:
    int date(const QWidget* box) { return measured(box, m_date, QStringLiteral("00/00/00000")); }
    int amount(const QWidget* box) { return measured(box, m_amount, QStringLiteral("0,000,000,000")); }
    // An amount box whose display format shows pence is as wide as the largest figure the
    // program's boxes take needs in that format, minus sign and pence included.
    int amount(const QWidget* box, const QString& format)
    {
        const QString largest = format.isEmpty() ? QString() : vb::format(vb::Variant(-2147483647.0), format);
        if (!largest.contains(QLatin1Char('.')))
            return amount(box);
        return measured(box, m_formatted[format], largest);
    }

private:
    int measured(const QWidget* box, std::optional<std::pair<QFont, int>>& width, const QString& text)
    {
        if (!width || width->first != box->font())
            width.emplace(box->font(), box->fontMetrics().horizontalAdvance(text) + 16);
        return width->second;
    }
    std::optional<std::pair<QFont, int>> m_date, m_amount;
    std::map<QString, std::optional<std::pair<QFont, int>>> m_formatted;
};

void sizeBox(QWidget* box, const BoxDef& def, BoxWidths& widths)
{
    const QFontMetrics metrics = box->fontMetrics();
    const int charWidth = metrics.averageCharWidth();
    switch (def.kind) {
    case BoxKind::Date:
        box->setFixedWidth(widths.date(box));
        break;
    case BoxKind::Amount:
        box->setFixedWidth(widths.amount(box, def.format ? text(def.format) : QString()));
        break;
    case BoxKind::Number:
        box->setFixedWidth(widths.amount(box));
        break;
    case BoxKind::Text: {
        const int length = std::min(def.maxLength > 0 ? def.maxLength : TextBoxDefault, WidestBox);
        box->setMinimumWidth(charWidth * length + 16);
        box->setMaximumWidth(charWidth * (length + 2) + 16);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        break;
    }
    case BoxKind::Memo:
        box->setFixedHeight(metrics.height() * 4 + 12);
        break;
    case BoxKind::Tick:
        box->setMinimumWidth(box->sizeHint().width() + TickRoom);
        break;
    case BoxKind::Label:
        break;
    }
}

// A question long enough to wrap; its column then takes the width the boxes leave.
bool isLong(const char* text)
{
    return text && std::strlen(text) > LongQuestion;
}

// The label's own pointer from an icon of the program folder; without the icon it keeps the
// normal pointer.
void setPointer(forms::Label* label, const QString& icon)
{
    if (label->setMouseIcon(exeFile(icon)))
        label->setMousePointer(forms::pointer::Custom);
}

// Holds a grid column open without taking room: the grid sets its spacing beside the column as
// beside one that holds a label.
class ColumnKeeper final : public QSpacerItem
{
public:
    ColumnKeeper() : QSpacerItem(0, 0) {}
    bool isEmpty() const override { return false; }
};

// A pane of a part's frame: its grid and the line being filled.
struct Line
{
    QGridLayout* grid = nullptr;
    int row = -1;
    int column = 0;
};

} // namespace

forms::Label* PageBase::makeLabel(const LabelDef& def, QWidget* frame)
{
    auto* label = new forms::Label(text(def.text), frame);
    label->setObjectName(controlName(def.array, def.index));
    label->setIndex(def.index);
    label->setWordWrap(isLong(def.text));
    label->tag = text(def.tag);
    setLook(label, def.look);
    return label;
}

forms::Label* PageBase::makeNumberLabel(const BoxDef& def, QWidget* frame)
{
    const int index = int(std::count_if(m_entries.begin(), m_entries.end(),
                                        [](const Entry& e) { return e.number != nullptr; }));
    auto* label = new forms::Label(text(def.number), frame);
    label->setObjectName(controlName(ctl::lblNumbers, index));
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignCenter);
    // The palette and font rather than a style sheet: a sheet per label costs a style of its own
    // for each of a page's many labels.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(def.numberTint.back));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(def.numberTint.fore));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setContentsMargins(4, 1, 4, 1);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

// Lines go down the page in table order; a line marked Beside joins the line above on its right.
// A part whose table names the right pane is set out in two columns.
void PageBase::layOut(int part, QWidget* frame)
{
    auto* scroll = new QScrollArea(frame);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* sheet = new QWidget(scroll);
    scroll->setWidget(sheet);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* columns = new QHBoxLayout(sheet);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(12);
    Line panes[2];
    BoxWidths widths;
    for (std::size_t at = 0; at < m_entries.size(); ++at) {
        const Entry& entry = m_entries[at];
        if (entry.def->part != part)
            continue;
        Line& pane = panes[entry.def->pane == Pane::Right ? 1 : 0];
        if (!pane.grid) {
            auto* holder = new QVBoxLayout;
            pane.grid = new QGridLayout;
            pane.grid->setHorizontalSpacing(6);
            pane.grid->setVerticalSpacing(5);
            // The question column is there on every part, labelled or not, so that the boxes of
            // a part without questions stand where those of the other parts do.
            pane.grid->addItem(new ColumnKeeper, 0, QuestionColumn);
            if (const int widest = widestColumn(part, entry.def->pane); widest != SpareColumn)
                pane.grid->setColumnStretch(widest, 1);
            holder->addLayout(pane.grid);
            holder->addStretch(1);
            columns->addLayout(holder, 1);
        }
        const BoxDef& def = *entry.def;
        if (def.flow == Flow::Below || pane.row < 0) {
            ++pane.row;
            pane.column = FirstNumberColumn;
        }
        pane.column += 2 * def.skip;
        QGridLayout* grid = pane.grid;
        if (!entry.heads.empty()) {
            // Each head over the number label and box of one column of the line below.
            if (entry.question)
                grid->addWidget(entry.question, pane.row, QuestionColumn, Qt::AlignBottom);
            for (std::size_t i = 0; i < entry.heads.size(); ++i)
                if (entry.heads[i]) {
                    entry.heads[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
                    grid->addWidget(entry.heads[i], pane.row, FirstNumberColumn + 2 * int(i), 1, 2,
                                    Qt::AlignBottom | Qt::AlignHCenter);
                }
            continue;
        }
        if (!def.holdsBox() || def.kind == BoxKind::Memo) {
            int column = QuestionColumn;
            if (entry.number)
                grid->addWidget(entry.number, pane.row, column++, Qt::AlignTop);
            if (entry.question)
                grid->addWidget(entry.question, pane.row, column, 1, WholeLine,
                                def.question.look == Look::Signature ? Qt::AlignLeft : Qt::Alignment());
            if (entry.box) {
                sizeBox(entry.box, def, widths);
                grid->addWidget(entry.box, pane.row, column, 1, WholeLine);
            }
            continue;
        }
        if (entry.question && def.flow == Flow::Beside && pane.column > FirstNumberColumn) {
            // A second question on the line stands right of the boxes before it, sharing the room
            // the line leaves when it wraps.
            grid->addWidget(entry.question, pane.row, pane.column);
            if (isLong(def.question.text))
                grid->setColumnStretch(pane.column, 1);
            ++pane.column;
        } else if (entry.question) {
            grid->addWidget(entry.question, pane.row, QuestionColumn);
        }
        // A total under a column of the rows above has its number in the empty column before it,
        // so the number does not widen the gap before the column.
        if (entry.number && def.afterRows && def.skip > 0)
            grid->addWidget(entry.number, pane.row, pane.column - 1, 1, 2, Qt::AlignRight);
        else if (entry.number)
            grid->addWidget(entry.number, pane.row, pane.column);
        sizeBox(entry.box, def, widths);
        // A text box that ends its line takes the rest of the line, so its width does not widen
        // the box column of the lines above and below it.
        const bool endsLine = at + 1 == m_entries.size() || m_entries[at + 1].def->flow != Flow::Beside;
        if (def.kind == BoxKind::Text && endsLine)
            grid->addWidget(entry.box, pane.row, pane.column + 1, 1, WholeLine, Qt::AlignLeft);
        else
            grid->addWidget(entry.box, pane.row, pane.column + 1, Qt::AlignLeft);
        pane.column += 2;
    }
    for (int side = 0; side < 2; ++side)
        if (panes[side].grid && widestColumn(part, side == 1 ? Pane::Right : Pane::Left) == SpareColumn)
            panes[side].grid->setColumnStretch(panes[side].grid->columnCount(), 1);
}

// Large enough to show each part without scroll bars: the largest part's sheet, with the tab strip
// and the part's frame around it. The window that places the page keeps it within the main window.
QSize PageBase::sizeHint() const
{
    QSize sheets;
    for (const forms::Frame* frame : m_frames) {
        const auto* scroll = frame->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        if (scroll && scroll->widget())
            sheets = sheets.expandedTo(scroll->widget()->sizeHint());
    }
    if (!sheets.isValid())
        return forms::Form::sizeHint();
    const QMargins frame = m_frames.first()->contentsMargins();
    const int chrome = 4 + SizeSlack;
    QSize size = sheets + QSize(frame.left() + frame.right() + chrome,
                                m_tabs->tabBar()->sizeHint().height() + frame.top() + frame.bottom() + chrome);
    // Every tab's caption shows too, without the strip's scroll arrows.
    size.setWidth(std::max(size.width(), m_tabs->tabBar()->sizeHint().width() + chrome));
    return size;
}

// The column of a pane that takes the width left over: the questions' when they are long enough to
// wrap, else the first box's when the boxes have questions beside them (unless heads stand over a
// first column of text boxes), else a spare column on the right, so a block of boxes without
// questions stays together.
int PageBase::widestColumn(int part, Pane pane) const
{
    bool questions = false;
    bool heads = false;
    bool textFirst = false; // a line starts with a text box, which widens only to its own limit
    for (const Entry& e : m_entries) {
        if (e.def->part != part || e.def->pane != pane)
            continue;
        heads = heads || !e.heads.empty();
        textFirst = textFirst || (e.def->kind == BoxKind::Text && e.def->flow == Flow::Below);
        if (!e.def->holdsBox() || !e.def->question.text)
            continue;
        if (isLong(e.def->question.text))
            return QuestionColumn;
        questions = true;
    }
    // Heads stand centred over their columns: a first column of text boxes that widened past
    // them would leave its boxes apart from their head.
    return questions && !(heads && textFirst) ? FirstNumberColumn + 1 : SpareColumn;
}

// ---- Boxes ------------------------------------------------------------------------------------

void PageBase::wireBox(const Entry& entry)
{
    QWidget* box = entry.box;
    const BoxDef* def = entry.def;
    if (!def->enabled) {
        box->setEnabled(false);
        box->setFocusPolicy(Qt::NoFocus);
    }
    forms::KeyEvents& keys = eventsOf(box).keys;
    // Esc, PgDn and PgUp close the page and move through it from every box the user types into;
    // a tick box handles the keys its table gives it.
    const Keys handled = def->kind == BoxKind::Tick ? def->keys : Keys::Page;
    if (handled == Keys::None) {
        // A box that keeps PgDn and PgUp to itself lets them through to the page while the page has
        // entered it for the user: the user did not choose it.
        keys.keyDown = [this, box](int& keyCode, int) {
            const bool pageKey = keyCode == forms::key::PageDown || keyCode == forms::key::PageUp;
            if (m_enteredForUser == box && pageKey && !keyPreview() && kelbase::FormKeys(std::int16_t(keyCode)))
                keyCode = 0;
        };
    } else {
        keys.keyDown = [this](int& keyCode, int) {
            // Under KeyPreview the window has passed the key on already.
            if (!keyPreview() && kelbase::FormKeys(std::int16_t(keyCode)))
                keyCode = 0;
        };
    }
    // A box of several lines keeps Enter for its new line; Enter moves on as Tab from every box of
    // one line.
    if (handled == Keys::Page && def->kind != BoxKind::Memo) {
        keys.keyPress = [](int& keyAscii) {
            if (keyAscii != forms::key::Return)
                return;
            keyAscii = 0;
            forms::sendTab();
        };
    }
    if (def->kind == BoxKind::Tick) {
        eventsOf(box).onClick = [this, def] { tickEvent(*def); };
        return;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this, box] {
            if (m_enteredForUser == box)
                m_enteredForUser = nullptr;
        });
    }
    forms::FocusEvents& focus = eventsOf(box).focusEvents;
    focus.gotFocus = [this, box] {
        if (m_left == box)
            m_left = nullptr;
        selectAllOf(box);
    };
    focus.lostFocus = [this, def, box] { boxLostFocus(*def, box); };
    // What the user types into a box the page entered for them makes it the user's own.
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        connect(edit, &QLineEdit::textEdited, this, [this, box] {
            if (m_enteredForUser == box)
                m_enteredForUser = nullptr;
        });
}

void PageBase::boxLostFocus(const BoxDef& def, QWidget* box)
{
    // A box the page entered for the user and left untouched is left as it was.
    if (m_enteredForUser == box) {
        m_enteredForUser = nullptr;
        return;
    }
    // A box a save has just checked where it stood is not asked about again for the same figure.
    const bool settled = m_settled == box && textOf(box) == m_settledText;
    m_settled = nullptr;
    if (settled || checkBox(def, box)) {
        m_left = box;
        m_leftText = textOf(box);
    } else {
        // The refusal answers the user's action that left the box, and no later one.
        m_refused = box;
        QTimer::singleShot(0, this, [this] { m_refused = nullptr; });
        box->setFocus(Qt::OtherFocusReason);
    }
}

bool PageBase::checkBox(const BoxDef& def, QWidget* box)
{
    CheckedBox checked(box);
    switch (def.kind) {
    case BoxKind::Amount:
        // A figure the page worked out or read is not questioned for its sign; one the user typed
        // is.
        if (!kelbase::iCheckMoney(checked, typedInto(box)) || !checkAmountFurther(def))
            return false;
        return def.recalc != Recalc::OnLeave || recalculate(def);
    case BoxKind::Number:
        return kelbase::iCheckNumber(checked, def.limit) && checkNumberFurther(def);
    case BoxKind::Date: {
        QString lower = lowerBound(def);
        QString upper = upperBound(def);
        return kelbase::iCheckDate(checked, lower, upper);
    }
    default:
        return true;
    }
}

namespace {

// A bound as iCheckDate takes it: the day a named bound stands for as "dd mmm yyyy", any other as
// it stands.
QString dateBound(const char* bound)
{
    const auto named = [bound](const char* name) { return bound && std::strcmp(bound, name) == 0; };
    std::optional<vb::Date> day;
    if (named(Today))
        day = vb::Date::today();
    else if (named(YearStart))
        day = kelbase::yearStart(kelbase::ReturnYear);
    else if (named(YearEnd))
        day = kelbase::yearEnd(kelbase::ReturnYear);
    else if (named(BornBy65))
        day = kelbase::lastBirthDateForAge(kelbase::ReturnYear, 65);
    return day ? vb::formatDate(*day, QStringLiteral("dd mmm yyyy")) : text(bound);
}

} // namespace

// A lower bound from another date box is what that box shows now.
QString PageBase::lowerBound(const BoxDef& box) const
{
    if (box.lowerFrom >= 0) {
        const QWidget* from = control(ctl::mtxDate, box.lowerFrom);
        return from ? textOf(from) : QString();
    }
    return dateBound(box.lower);
}

QString PageBase::upperBound(const BoxDef& box) const
{
    return dateBound(box.upper);
}

// ---- Help labels ------------------------------------------------------------------------------

void PageBase::wireQuestion(forms::Label* label, const LabelDef& def)
{
    if (def.array != ctl::lblMain)
        return;
    label->mouseMove = [label](int, int, int, int) {
        if (label->mousePointer() != forms::pointer::Custom && !label->tag.trimmed().isEmpty())
            setPointer(label, QStringLiteral("Kelquill.ico"));
    };
    label->onClick = [label] {
        const QString key = label->tag.trimmed();
        if (!key.isEmpty())
            showHelpKey(QString(helpfile::Hints), key);
    };
}

void PageBase::wireNumber(forms::Label* label)
{
    const auto numeric = [label] { return vb::isNumeric(vb::Variant(label->text())); };
    label->mouseMove = [label, numeric](int, int, int, int) {
        if (label->mousePointer() != forms::pointer::Custom && numeric())
            setPointer(label, QStringLiteral("Kelslate.ico"));
    };
    label->onClick = [label, numeric] {
        if (numeric())
            showHelpKey(QString(helpfile::Boxes), label->text().trimmed());
    };
}

} // namespace pages
