// The wizard base's grids and the rows they store: each tab's item grid with its cell checks, the
// master list over a tab's items, the detail panel bound to the grid's current row, and the keys a
// row takes before it is stored.
#include "pages/wizard/wizardbase.h"

#include "pages/wizard/wizardtext.h"

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/keys.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "jet/recordset.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "vb/text.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <algorithm>

namespace wizard {

namespace {

using detail::text;

const QString NoTypeText = QStringLiteral("Please choose the type of this item before it is saved.");
const QString DeleteItemText = QStringLiteral("Delete this item?");

QList<std::pair<QString, QString>> listOf(const ColumnDef& column)
{
    QList<std::pair<QString, QString>> items;
    for (const ValueItem& item : column.values)
        items.append({text(item.code), text(item.name)});
    for (const char* suggestion : column.suggestions)
        items.append({text(suggestion), text(suggestion)});
    return items;
}

// A cell that may not be blank answers a blank with a beep and keeps the focus.
bool refuseBlank()
{
    forms::beep();
    return true;
}

} // namespace

forms::DataGrid* WizardBase::buildGrid(const TabDef& tab, int index, forms::DataControl* data,
                                       QWidget* parent)
{
    auto* g = new forms::DataGrid(parent);
    g->setObjectName(text(tab.grid));
    g->setDataSource(data);
    // A cell refused as it is left stays open with what was typed, so the next keys mend it there.
    g->setRefusedStaysOpen(true);
    for (const ColumnDef& column : tab.columns) {
        const int c = g->addColumn(text(column.caption), text(column.field), text(column.format),
                                   column.width, column.limit);
        if (column.check == CellCheck::ShortDate || column.check == CellCheck::DateMask)
            g->setDateMask(c);
        if (!column.values.empty() || !column.suggestions.empty())
            g->setValueItems(c, listOf(column), column.suggestions.empty());
        g->setColumnVisible(c, column.hiddenOnTab != index);
    }
    g->setAllowAddNew(true);
    g->setAllowUpdate(true);
    g->setAllowDelete(tab.allowDelete);
    g->setRecordSelectors(true);
    g->setColumnHeaders(true);
    // With a detail panel Tab leaves the grid for the boxes of the row.
    g->setTabAddsRows(m_def.detail.empty());
    wireGrid(g, tab);
    askBeforeDelete(g);
    g->afterDelete = [this, index] { rowDeleted(index); };
    return g;
}

// Delete on a row takes it only on a yes (default No); a member may ask its own question.
void WizardBase::askBeforeDelete(forms::DataGrid* g)
{
    g->beforeDelete = [this](bool& cancel) {
        cancel = message(DeleteItemText, forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2,
                         text(m_def.caption)) != forms::answer::Yes;
    };
}

void WizardBase::wireGrid(forms::DataGrid* g, const TabDef& tab)
{
    g->beforeColUpdate = [this, g, &tab](int column, const vb::Variant&, bool& cancel) {
        if (column < 0 || column >= int(tab.columns.size()))
            return;
        const QString typed = g->columnText(column);
        // A date cell cleared to its mask stores no date and asks nothing.
        const bool noDate = QString(typed).remove(QLatin1Char('_')).remove(QLatin1Char('/')).trimmed().isEmpty();
        switch (tab.columns[column].check) {
        case CellCheck::ShortDate:
            cancel = !noDate && !kelbase::iCheckShortDate(typed);
            break;
        case CellCheck::DateMask:
            // As the date boxes of the pages: a date outside the selection's From and To asks.
            if (!noDate) {
                kelbase::TextBox cell(typed, QStringLiteral("dd/mm/yyyy"));
                cancel = !kelbase::iCheckDate(cell, m_dates[0]->text(), m_dates[1]->text());
            }
            break;
        case CellCheck::Amount: {
            kelbase::TextBox cell(typed);
            // A text that is no amount is refused by the check, with its message, as the pages' boxes.
            cancel = !kelbase::iCheckMoney(cell);
            break;
        }
        case CellCheck::Figure:
        case CellCheck::FigureNotBlank: {
            kelbase::TextBox cell(typed);
            if (!vb::trim(typed).isEmpty())
                cancel = !kelbase::iCheckMoney(cell, false);
            else if (tab.columns[column].check == CellCheck::FigureNotBlank)
                cancel = refuseBlank();
            break;
        }
        case CellCheck::NotBlank:
            if (vb::trim(typed).isEmpty())
                cancel = refuseBlank();
            break;
        case CellCheck::None:
            break;
        }
    };
    g->rowColChange = [this, g, &tab](int, int) {
        const int column = g->col();
        // A column without a help text of its own leaves the line as it stands.
        if (column >= 0 && column < int(tab.columns.size()) && *tab.columns[column].help)
            setHelpLine(text(tab.columns[column].help));
    };
    g->keys.keyPress = [&tab](int& keyAscii) {
        if (tab.enterAsTab && keyAscii == forms::key::Return) {
            keyAscii = 0;
            forms::sendTab();
        }
    };
}

// The master list: a grid of one column and the text box beside it, over their own data control.
QWidget* WizardBase::buildMaster(const MasterDef& master, int tab, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* data = new forms::DataControl(this);
    data->setObjectName(text(master.data));
    data->hide();
    data->validate = [this, data, tab](int& action, int&) {
        jet::Recordset& rs = data->recordset();
        if (rs.editMode() != jet::EditMode::None && !fillMasterKeys(rs, tab))
            action = forms::dataaction::Cancel;
    };
    data->reposition = [this, data, tab] {
        const jet::Recordset& rs = data->recordset();
        if (rs.RecordCount() == 0 || rs.Eof() || rs.Bof())
            return;
        m_confirmCancel = true;
        if (tab == m_shownTab)
            SetRecordSource(std::int16_t(m_select->value()));
    };
    auto* g = new forms::DataGrid(row);
    g->setObjectName(text(master.grid));
    g->setDataSource(data);
    g->setRefusedStaysOpen(true);
    g->addColumn(text(master.caption), text(master.field), QString(), master.width, master.limit);
    g->setRecordSelectors(true);
    g->setColumnHeaders(true);
    askBeforeDelete(g);
    g->setMinimumHeight(forms::toPixels(1300));
    g->focusEvents.gotFocus = [this, &master] { setHelpLine(text(master.help)); };
    // A master row typed and left (from a cell's editor too) is stored, and its items are shown.
    connect(qApp, &QApplication::focusChanged, g, [g](QWidget* old, QWidget* now) {
        if (old && g->isAncestorOf(old) && !(now && g->isAncestorOf(now)))
            QTimer::singleShot(0, g, [g] { g->update(); });
    });
    g->afterUpdate = [this, tab] {
        if (tab == m_shownTab)
            SetRecordSource(std::int16_t(m_select->value()));
    };
    g->keys.keyPress = [](int& keyAscii) {
        if (keyAscii == forms::key::Return) {
            keyAscii = 0;
            forms::sendTab();
        }
    };
    layout->addWidget(g, 1);
    if (*master.notes) {
        auto* notes = new forms::MaskedEdit(row);
        notes->setObjectName(text(master.notesBox));
        notes->focusEvents.gotFocus = [this, notes, &master] {
            setHelpLine(text(master.notesHelp));
            notes->selectAll();
        };
        layout->addWidget(notes, 1, Qt::AlignTop);
        data->bindControl(notes, text(master.notes));
    }
    m_masterData[tab - 1] = data;
    m_masterGrids[tab - 1] = g;
    return row;
}

// The detail panel: the boxes of the row in two columns, the ticks in a row under them.
QWidget* WizardBase::buildDetail(QWidget* parent)
{
    auto* frame = new forms::Frame(QString(), parent);
    frame->setObjectName(QStringLiteral("fraMain"));
    auto* grid = new QGridLayout(frame);
    auto* ticks = new QHBoxLayout;
    int rows[2] = {0, 0};
    forms::DataControl* data = m_tabData.front();
    for (const DetailDef& d : m_def.detail) {
        QWidget* control = nullptr;
        if (d.kind == DetailKind::Tick) {
            auto* tick = new forms::CheckBox(text(d.caption), frame);
            ticks->addWidget(tick);
            control = tick;
        } else {
            auto* box = new forms::MaskedEdit(frame);
            box->setFormat(text(d.format));
            // Figures stand to the right, as in the pages' amount boxes.
            if (d.kind == DetailKind::Amount || d.kind == DetailKind::Number)
                box->setAlignment(Qt::AlignRight);
            if (d.limit > 0)
                box->setMaxLength(d.limit);
            box->setEnabled(!d.locked);
            box->setFixedWidth(forms::toPixels(1500));
            const int side = d.column == 1 ? 1 : 0;
            auto* label = new forms::Label(text(d.caption), frame);
            label->setBuddy(box);
            grid->addWidget(label, rows[side], side * 2);
            grid->addWidget(box, rows[side]++, side * 2 + 1);
            box->focusEvents.gotFocus = [box] { box->selectAll(); };
            if (d.kind == DetailKind::Amount && !d.locked) {
                box->focusEvents.lostFocus = [this, box] {
                    if (m_amounts.left(*box))
                        amountLeft(box);
                };
                m_amountBoxes.append(box);
            }
            control = box;
        }
        control->setObjectName(text(d.name));
        auto* client = dynamic_cast<forms::FocusClient*>(control);
        if (client && *d.help) {
            auto previous = client->focusEvents.gotFocus;
            client->focusEvents.gotFocus = [this, previous, &d] {
                setHelpLine(text(d.help));
                if (previous)
                    previous();
            };
        }
        data->bindControl(control, text(d.field));
        m_details.append(control);
    }
    ticks->addStretch(1);
    grid->addLayout(ticks, std::max(rows[0], rows[1]), 0, 1, 4);
    grid->setColumnStretch(4, 1);
    return frame;
}

// ---- Rows -------------------------------------------------------------------------------------

bool WizardBase::fillKeys(jet::Recordset& rs, int tab)
{
    const QString personField = QStringLiteral("PERSONNO");
    const QString itemField = QStringLiteral("ITEM");
    const vb::Variant number = rs.Field(personField);
    if (number.isNull() || number.isEmpty() || number.toLong() <= 0)
        rs.SetField(personField, vb::Variant(person()));
    if (m_copy && !tabDef(tab).allCopies) {
        const QString copyField = QStringLiteral("COPY");
        const vb::Variant copy = rs.Field(copyField);
        if (copy.isNull() || copy.isEmpty() || copy.toLong() <= 0)
            rs.SetField(copyField, vb::Variant(kelbase::giCurrentCopy));
    }
    if (!*tabDef(tab).group)
        return true; // a list without types
    if (rs.Field(itemField).isNull())
        rs.SetField(itemField, vb::Variant(vb::trim(m_type->code())));
    if (vb::trim(rs.Field(itemField).toString()).isEmpty()) {
        message(NoTypeText, forms::mb::Exclamation, text(m_def.caption));
        return false;
    }
    return true;
}

bool WizardBase::amountsStand()
{
    return m_amounts.stand({m_amountBoxes.constData(), std::size_t(m_amountBoxes.size())});
}

bool WizardBase::postGrids()
{
    if (!amountsStand())
        return false;
    for (forms::DataGrid* g : m_masterGrids)
        if (g && !g->update())
            return false;
    for (forms::DataGrid* g : m_grids)
        if (!g->update())
            return false;
    // What was typed into a bound box reaches its row.
    for (int tab = 1; tab <= int(m_pages.size()); ++tab) {
        if (forms::DataControl* master = masterData(tab); master && master->isOpen())
            master->updateRecord();
        if (data(tab).isOpen())
            data(tab).updateRecord();
    }
    return true;
}

// ---- Master lists -------------------------------------------------------------------------------

void WizardBase::loadMasters(int tab)
{
    forms::DataControl* master = masterData(tab);
    if (!master)
        return;
    const MasterDef& def = *tabDef(tab).master;
    try {
        master->setRecordSource(QStringLiteral("select * from ") + text(def.table) +
                                    QStringLiteral(" where PERSONNO = ? and FORM_GROUP = ? order by ") +
                                    text(def.field),
                                {vb::Variant(person()), vb::Variant(vb::trim(text(tabDef(tab).group)))});
        master->refresh();
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("LoadProperties"), e);
    }
}

// A master row belongs to the person and the tab's group.
bool WizardBase::fillMasterKeys(jet::Recordset& rs, int tab)
{
    const QString personField = QStringLiteral("PERSONNO");
    const vb::Variant number = rs.Field(personField);
    if (number.isNull() || number.isEmpty() || number.toLong() <= 0)
        rs.SetField(personField, vb::Variant(person()));
    const QString groupField = QStringLiteral("FORM_GROUP");
    if (rs.Field(groupField).isNull())
        rs.SetField(groupField, vb::Variant(vb::trim(text(tabDef(tab).group))));
    return true;
}

namespace {

vb::Variant currentKey(forms::DataControl* master, const MasterDef& def)
{
    if (!master || !master->isOpen())
        return vb::Null;
    const jet::Recordset& rs = master->recordset();
    if (rs.RecordCount() == 0 || rs.Eof() || rs.Bof())
        return vb::Null;
    return rs.Field(text(def.key));
}

} // namespace

// An item row of a tab with a master list takes the current master row's key; without one it is
// not stored.
bool WizardBase::fillItemKey(jet::Recordset& rs, int tab)
{
    const TabDef& def = tabDef(tab);
    if (!def.master)
        return true;
    const QString field = text(def.master->itemKey);
    const vb::Variant held = rs.Field(field);
    if (!held.isNull() && !held.isEmpty() && held.toLong() > 0)
        return true;
    const vb::Variant key = currentKey(masterData(tab), *def.master);
    if (key.isNull()) {
        message(text(def.master->noMasterText), forms::mb::Exclamation, text(m_def.caption));
        return false;
    }
    rs.SetField(field, key);
    return true;
}

// The items of the current master row; none while the tab has no master row.
void WizardBase::addMasterKey(SqlPart& filter, int tab) const
{
    const TabDef& def = tabDef(tab);
    if (!def.master)
        return;
    filter.text += QStringLiteral(" and ") + text(def.master->itemKey) + QStringLiteral(" = ?");
    filter.params.append(currentKey(masterData(tab), *def.master));
}

} // namespace wizard
