// The persons window and the toolbar's Next at 1,000 returns against 1, in one run: each should
// cost about the same whatever the number of returns.
#include "db/testdb.h"
#include "forms/form.h"
#include "pages/main/registration.h"
#include "persons/frmpeople.h"
#include "persons/returns.h"
#include "ratios.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/mdimain.h"
#include "shell/pageform.h"
#include "shell/pageregistry.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An installation holding `returns` main returns written by the return writer, and the main
// window on it with one person of the middle current.
class Returns
{
public:
    // The returns are written and committed first, then the shared settings are filled in, and
    // only then is the main window made and loaded on them. The recordset is moved to the chosen
    // person before it is attached, so the window's lists are filled for that person.
    explicit Returns(int returns)
    {
        const jet::Database& db = m_install.db();
        {
            jet::Transaction tx(db);
            for (int i = 0; i < returns; ++i) {
                persons::ReturnDetails d;
                d.name = QStringLiteral("Person %1").arg(i, 4, 10, QLatin1Char('0'));
                d.birthDate = QStringLiteral("12/05/1950");
                d.ticks[0] = 1;
                const persons::Outcome out = persons::saveReturn(db, d);
                // For 1,000 returns this is i = 500, "Person 0500"; for a single return it is i =
                // 0, so there is a person to find in either case.
                if (i == returns / 2)
                    m_person = out.personNo;
            }
            tx.commit();
        }
        kelbase::gsTaxDataPath = m_install.paths().taxData;
        kelbase::setTaxDatabase(db);
        kelbase::giUserLevel = 0;
        kelbase::gbMoveBack = 0;
        m_main = std::make_unique<mdiMain>();
        m_main->setExitHandler([] { return true; });
        m_main->load();
        m_main->show();
        m_persons = db.OpenRecordset(QStringLiteral("select * from PERSONS order by REFNO"));
        m_persons.FindFirst(QStringLiteral("REFNO = ?"), {vb::Variant(m_person)});
        kelbase::CurrentPerson::instance().attach(&m_persons);
        m_main->SwapLists();
        m_main->RefreshSections();
        QCoreApplication::processEvents();
    }
    // The windows go before the data they show. The recordset is detached because only its address
    // was handed over, and the main window is reset by hand because m_persons, declared after it,
    // would otherwise be destroyed first.
    ~Returns()
    {
        closePage();
        frmPeople::destroyInstance();
        kelbase::CurrentPerson::instance().attach(nullptr);
        m_main->unload();
        m_main.reset();
    }

    mdiMain& main() { return *m_main; }

    // Does nothing when no page form is open, so the destructor can call it at any time. The
    // cancelling flag is up only for the unload.
    void closePage()
    {
        if (auto* page = dynamic_cast<forms::Form*>(kelbase::openPageForm())) {
            kelbase::gbCancelling = vb::True;
            page->unload();
            kelbase::gbCancelling = vb::False;
        }
    }

private:
    // Declared first so that it is destroyed last, after the recordset and window that use its
    // database.
    testdb::TempInstallation m_install;
    std::unique_ptr<mdiMain> m_main;
    jet::Recordset m_persons;
    std::int32_t m_person = 0;
};

// The installation in use: one at a time, as the program has one database and one main window.
std::unique_ptr<Returns>& current()
{
    static std::unique_ptr<Returns> r;
    return r;
}

Returns& returnsOf(int count)
{
    static int made = -1;
    if (made != count) {
        // The old installation is destroyed before the new one is built. The assignment alone
        // would construct the new one first, and two main windows would exist at once.
        current().reset();
        current() = std::make_unique<Returns>(count);
        made = count;
    }
    return *current();
}

// The window is destroyed while timing is paused, so each iteration times making it as well as
// showing it. Events are processed inside the timing so that work queued by the show is counted.
void PersonsWindowFirstShown(benchmark::State& state)
{
    returnsOf(int(state.range(0)));
    for (auto _ : state) {
        frmPeople& people = frmPeople::instance();
        people.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        frmPeople::destroyInstance();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(PersonsWindowFirstShown)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// Each iteration must start with no page open, so the page that Next opened is closed while timing
// is paused. A click that opens nothing stops the benchmark with an error instead of giving a very
// short time.
void NextWithNoPageOpen(benchmark::State& state)
{
    Returns& r = returnsOf(int(state.range(0)));
    for (auto _ : state) {
        r.main().cmdMain_Click(1);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!kelbase::openPageForm()) {
            state.SkipWithError("Next opened no page");
            break;
        }
        r.closePage();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(NextWithNoPageOpen)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication is made, since Qt picks its platform plugin then. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pages::registerMainPages();
    persons::installPersonsWindow();
    // The repetitions of 1 and of 1,000 returns take turns (each turn makes its installation again,
    // outside the timing).
    const int status = benchratio::run(argc, argv,
                           {{"the persons window first shown, 1,000 returns against 1",
                             "PersonsWindowFirstShown/1000", "PersonsWindowFirstShown/1", 2.0},
                            {"the toolbar's Next with no page open, 1,000 returns against 1",
                             "NextWithNoPageOpen/1000", "NextWithNoPageOpen/1", 1.2}},
                           {benchratio::ManyRepetitions});
    // Destroys the last installation and its windows while the QApplication still exists. Left to
    // the static's own destruction, they would go after it.
    current().reset();
    return status;
}
