/*
 * Keeps one payment's gross, tax and net in m_figures and works two of them out from the third. A
 * typed amount goes into m_figures when its box is left and the amount check lets it stand;
 * calculateInterest then works out the rest and showFigures writes all three back to the boxes.
 * Picking a mode or pressing Calc runs the same calculation on m_figures, not on the text of the
 * boxes. run hands the figures back with a flag that only Finish sets.
 */
#include "pages/income/frmcalcint.h"

#include "forms/buttons.h"
#include "forms/keys.h"
#include "forms/maskededit.h"
#include "forms/modal.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "shell/busy.h"
#include "shell/checks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace income {

namespace {

// These are both the values of the option buttons and the modes of calculateInterest, so the two
// uses must stay in step.
constexpr int NetFromGross = 1;
constexpr int GrossFromNet = 2;

} // namespace

// With 20% of the gross and 25% of the net, a gross of 100.00 gives tax 20.00 and net 80.00, and a
// net of 80.00 gives tax 20.00 and gross 100.00. Any other mode returns the figures as they came.
InterestFigures calculateInterest(const InterestFigures& in, int mode, const kelbase::TaxYear& year)
{
    InterestFigures out = in;
    if (mode == NetFromGross) {
        out.tax = vb::Currency::fromDouble(in.gross.toDouble() * kelbase::rateOf(year.sourcePercent));
        // Taken from the tax already rounded, so that net and tax add up to the gross exactly.
        out.net = in.gross - out.tax;
    } else if (mode == GrossFromNet) {
        out.tax = vb::Currency::fromDouble(in.net.toDouble() * kelbase::sourceRateOnNet(year));
        out.gross = in.net + out.tax;
    }
    return out;
}

frmCalcInt::frmCalcInt(const CalcIntRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request), m_figures(request.figures)
{
    setObjectName(QStringLiteral("frmCalcInt"));
    setWindowTitle(QStringLiteral("Interest Calculator"));
    auto* outer = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    // Box 0 is the gross, 1 the tax and 2 the net; showFigures, takeInputFor and takeFigure rely
    // on this order.
    const QString captions[] = {QStringLiteral("Gross Interest / Dividend"),
                                QStringLiteral("Tax deducted/Tax Credit"),
                                QStringLiteral("Net Interest / Dividend")};
    for (int i = 0; i < 3; ++i) {
        auto* label = new forms::Label(captions[i], this);
        label->setObjectName(QStringLiteral("lblCalc(%1)").arg(i));
        auto* box = new forms::MaskedEdit(this);
        box->setObjectName(QStringLiteral("mtxCalc(%1)").arg(i));
        box->setIndex(i);
        box->setFormat(QStringLiteral("Currency"));
        box->setPromptChar(QLatin1Char('_'));
        // Selects the whole amount on entry, so that typing replaces it.
        box->focusEvents.gotFocus = [box] {
            box->setSelStart(0);
            box->setSelLength(int(box->text().size()));
        };
        box->focusEvents.lostFocus = [this, i] { boxLeft(i); };
        box->keys.keyPress = [](int& keyAscii) {
            if (keyAscii == forms::key::Return) {
                // The key is used up here and Return acts as Tab, which leaves the box and so
                // takes its figure.
                keyAscii = 0;
                forms::sendTab();
            }
        };
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        m_boxes[std::size_t(i)] = box;
    }
    m_mode = new forms::OptionList(QStringLiteral("Calculation Type"), this);
    m_mode->setObjectName(QStringLiteral("optType"));
    m_mode->addOption(QStringLiteral("Net from Gross"), NetFromGross);
    m_mode->addOption(QStringLiteral("Gross from Net"), GrossFromNet);
    // Opening chooses "Gross from Net" and lets only the net amount be typed, so that a gross amount
    // can be typed only under "Net from Gross", which works from it. The loaded figures stand until
    // the user types or picks a mode: nothing is worked out over them at opening.
    m_mode->setValue(GrossFromNet);
    // Set after the opening value, so that choosing that value has no handler to run.
    m_mode->onClick = [this] { optType_Click(); };
    grid->addWidget(m_mode, 3, 0, 1, 2);
    outer->addLayout(grid, 1);

    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* name, const char* caption) {
        auto* b = new forms::PictureButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(b);
        return b;
    };
    forms::PictureButton* calc = button("cmdCalc", "Ca&lc  ");
    m_save = button("cmdSave", "&Finish");
    forms::PictureButton* close = button("cmdClose", "&Close");
    buttons->addStretch(1);
    outer->addLayout(buttons);
    calc->onClick = [this] { Calculate(); };
    m_save->onClick = [this] { cmdSave_Click(); };
    close->onClick = [this] { reject(); };

    takeInputFor(GrossFromNet);
    m_save->setEnabled(request.fromWizard);
    kelbase::ShowStatus(QString());
    showFigures();
    kelbase::ClearStatus();
    kelbase::CenterForm(this);
}

CalcIntResult frmCalcInt::run()
{
    forms::runModal(this);
    // The figures come back after Close too, so the caller must look at the flag before using
    // them.
    return {m_finished, m_figures};
}

void frmCalcInt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The opener sets the hourglass before it builds the window, so it is cleared once the window
    // shows.
    kelbase::ResetBusy();
}

void frmCalcInt::showFigures()
{
    m_boxes[0]->setText(m_figures.gross.toString());
    m_boxes[1]->setText(m_figures.tax.toString());
    m_boxes[2]->setText(m_figures.net.toString());
    forms::doEvents();
}

void frmCalcInt::Calculate()
{
    m_figures = calculateInterest(m_figures, m_mode->value());
    showFigures();
}

void frmCalcInt::takeInputFor(int mode)
{
    const bool fromGross = mode == NetFromGross;
    m_boxes[0]->setEnabled(fromGross);
    m_boxes[2]->setEnabled(!fromGross);
}

void frmCalcInt::optType_Click()
{
    // The calculation then starts from the box now open to input: after a net of 80.00 gave a
    // gross of 100.00, switching to "Net from Gross" works from that 100.00.
    takeInputFor(m_mode->value());
    Calculate();
}

void frmCalcInt::boxLeft(int index)
{
    // An amount the check turns down leaves m_figures as they were.
    if (m_amounts.left(*m_boxes[std::size_t(index)]))
        takeFigure(index);
}

void frmCalcInt::takeFigure(int index)
{
    const forms::MaskedEdit* box = m_boxes[std::size_t(index)];
    // A typed tax never feeds the figures; the next calculation overwrites it.
    if (index == 0)
        m_figures.gross = kelbase::cTextToMoney(box->text());
    else if (index == 2)
        m_figures.net = kelbase::cTextToMoney(box->text());
    else
        return;
    Calculate();
}

void frmCalcInt::cmdSave_Click()
{
    if (!m_request.fromWizard || !m_request.hasRow)
        return;
    // A figure still being typed (Finish by its key leaves no box) is taken as if its box were left.
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        forms::MaskedEdit* box = m_boxes[i];
        // The other boxes were taken when they were left, so only the box with the focus can hold
        // text not yet in m_figures.
        if (!box->hasFocus() || !box->typed())
            continue;
        // An amount that does not stand ends Finish here, before the flag is set, and the window
        // stays open.
        if (!m_amounts.stand(std::span(&m_boxes[i], 1)))
            return;
        takeFigure(int(i));
    }
    m_finished = true;
    accept();
}

} // namespace income
