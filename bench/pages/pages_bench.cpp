// Opening a page form of the main return from the section list, against a bare form with the same
// widgets in the same layouts: a copy of the open page's widget tree made of plain Qt widgets with
// its texts and the settings that decide how they lay out and look (fonts, colours, wrapping,
// alignment, sizes, masks), made and shown in the same way, in one run.
#include "db/testdb.h"
#include "forms/form.h"
#include "forms/msgbox.h"
#include "pages/income/registration.h"
#include "pages/main/registration.h"
#include "persons/returns.h"
#include "ratios.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/mdimain.h"
#include "shell/pageform.h"
#include "shell/pageregistry.h"
#include "widgetshape.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A person with every page of the main return, current on the main window.
class Fixture
{
public:
    Fixture()
    {
        const jet::Database& db = m_install.db();
        persons::ReturnDetails d;
        d.name = QStringLiteral("Page Opener");
        d.birthDate = QStringLiteral("12/05/1950");
        d.ticks[0] = 1;
        persons::saveReturn(db, d);
        kelbase::gsTaxDataPath = m_install.paths().taxData;
        kelbase::gsExePath = m_install.paths().exe;
        kelbase::gsReportsPath = m_install.paths().reports;
        kelbase::setTaxDatabase(db);
        kelbase::giUserLevel = 0;
        kelbase::gbMoveBack = 0;
        m_main = std::make_unique<mdiMain>();
        m_main->setExitHandler([] { return true; });
        m_main->load();
        m_main->show();
        m_persons = db.OpenRecordset(QStringLiteral("select * from PERSONS order by REFNO"));
        kelbase::CurrentPerson::instance().attach(&m_persons);
        m_main->SwapLists();
        m_main->RefreshSections();
        QCoreApplication::processEvents();
    }
    ~Fixture()
    {
        close();
        kelbase::CurrentPerson::instance().attach(nullptr);
        m_main->unload();
    }

    // Opens the section at this row of the list as a double-click does; the page form.
    forms::Form* open(int row)
    {
        jet::Recordset* rs = m_main->sectionRecordset();
        rs->MoveFirst();
        rs->Move(row);
        kelbase::gbMoveBack = vb::False;
        m_main->FormEdit();
        QCoreApplication::processEvents();
        return dynamic_cast<forms::Form*>(kelbase::openPageForm());
    }
    void close()
    {
        if (auto* page = dynamic_cast<forms::Form*>(kelbase::openPageForm())) {
            kelbase::gbCancelling = vb::True;
            page->unload();
            kelbase::gbCancelling = vb::False;
            QCoreApplication::processEvents();
            // The window the page was shown in goes at the event loop's next turn, and no loop
            // runs here: without this, every page opened would leave one behind in the area.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The main window's paint after the close waits for the window system's next frame,
            // which may come only once the next open has begun; it is painted now.
            m_main->repaint();
        }
    }
    mdiMain& main() { return *m_main; }

private:
    testdb::TempInstallation m_install;
    std::unique_ptr<mdiMain> m_main;
    jet::Recordset m_persons;
};

std::unique_ptr<Fixture>& made()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture& fixture()
{
    if (!made())
        made() = std::make_unique<Fixture>();
    return *made();
}

// The section list's rows: pages 1 and 2 come first, then pages 3 to 8.
void PageOpen(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!f.open(int(state.range(0)))) {
            state.SkipWithError("no page opened");
            break;
        }
        state.PauseTiming();
        f.close();
        state.ResumeTiming();
    }
}
BENCHMARK(PageOpen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BareForm(benchmark::State& state)
{
    Fixture& f = fixture();
    forms::Form* page = f.open(int(state.range(0)));
    if (!page) {
        state.SkipWithError("no page opened");
        return;
    }
    const std::shared_ptr<benchshape::WidgetShape> shape = benchshape::shapeOf(page);
    const QString caption = page->windowTitle();
    const QRect placed = page->parentWidget()->geometry();
    const QSize room = f.main().clientArea()->size();
    f.close();
    // The page shows in a window of the main window's area, with the title bar and frame that
    // window draws; the bare form is shown in the same kind of window, in an area of its own.
    QMdiArea area;
    area.resize(room);
    area.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QWidget* form = benchshape::build(*shape, nullptr);
        form->setWindowTitle(caption);
        QMdiSubWindow* window = area.addSubWindow(form);
        window->setGeometry(placed);
        window->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        area.repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BareForm)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A page that offers its wizard on opening is answered No, as a user who types the boxes does.
    forms::setMessageHandler([](const forms::MessageRequest&) { return int(forms::answer::No); });
    kelbase::clearPageForms();
    pages::registerMainPages();
    pages::registerIncomePages();
    const int status = benchratio::run(
        argc, argv,
        {{"opening page 2, against a bare form of its widgets", "PageOpen/1", "BareForm/1", 1.3},
         {"opening page 3, against a bare form of its widgets", "PageOpen/2", "BareForm/2", 1.3}},
        {benchratio::ManyRepetitions});
    made().reset();
    return status;
}
