// The module in Spanish and English: the host selects the language with DBSync, and every window the
// storekeeper meets, and every printout, shows no Portuguese word of ours.
#include "ModuleFixture.h"
#include "core/DataModule_Library.h"
#include "db/RecordSet.h"
#include "framework/Erro.h"
#include "framework/Guard.h"
#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "module/Module.h"
#include "printing/PdfProbe.h"
#include "printing/PrintHandler.h"
#include "printing/ReportDocument.h"
#include "printing/U_Preview.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/Historico_Consumo.h"
#include "purchasing/Rel_Solicitacao_Material_Compra.h"
#include "purchasing/Relatorio_Solicitacao_Compra.h"
#include "purchasing/Relatorio_Solicitacao_Material_Compra.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "purchasing/SolicitacoesPendentes.h"
#include "support/PurchasingForms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace qalta;
using printing::test::PdfProbe;
using qalta::test::TestDatabase;

namespace {

// Brings a caption and a source text to one comparable form, since check matches them by equality.
// A mnemonic & goes when a character follows it, so "&Sair" gives "Sair", while the & of "A & B"
// stays. Tags are cut, and simplified() trims the ends and folds line breaks and runs of spaces
// into one space.
QString plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?=\\S)")));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>"))); // rich text labels
    return text.simplified();
}

// The source texts of one language's translation files that read differently once translated.
QSet<QString> translatedSources(const QString& suffix) {
    // A set, because the same source may stand in several contexts and files; it is enough that
    // one of them translates it differently.
    QSet<QString> sources;
    const QDir folder(QStringLiteral(QALTA_SOURCE_DIR "/translations"));
    for (const QString& file : folder.entryList({QStringLiteral("*_") + suffix + QStringLiteral(".ts")})) {
        QFile ts(folder.filePath(file));
        EXPECT_TRUE(ts.open(QIODevice::ReadOnly)) << file.toStdString();
        QXmlStreamReader xml(&ts);
        QString source;
        while (!xml.atEnd()) {
            // A .ts message gives its source before its translation, so source still holds the
            // matching text when the translation element arrives. The translation is read with its
            // child elements because plural forms are nested in it. A source that reads the same
            // in both languages is left out, as seeing it in a window proves nothing; so is one
            // without two letters in a row, such as "%1:". An empty translation differs from its
            // source, so that source is kept.
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source"))
                source = plain(xml.readElementText());
            else if (xml.name() == QLatin1String("translation") &&
                     plain(xml.readElementText(QXmlStreamReader::IncludeChildElements)) != source &&
                     source.contains(QRegularExpression(QStringLiteral("\\p{L}{2}"))))
                sources.insert(source);
        }
    }
    return sources;
}

// Letters and words that mark a Portuguese text; some of the words are Spanish or English too (see check).
const QRegularExpression& portugueseMarks() {
    // The accented letters listed count on their own, inside any word. Letters such as á, é, í, ó
    // and ú are not among them because Spanish writes them too. The words are matched as written,
    // capitals included, and the pattern is compiled once for all calls.
    static const QRegularExpression marks(QStringLiteral(
        "[ãõçâêôÃÕÇÂÊÔ]|\\b(Sair|Grava|Gravar|Fechar|Pesquisar|Pesquisa|Almoxarifado|Quantidade|"
        "Solicitação|Solicitações|Não|não|Então|você|Página|Visualizar|Todas|Todos|Nenhum|"
        "Até|até|Observação|Observações|Família|Grupo|Empresa|Data|Sim)\\b"));
    return marks;
}

// Collects the texts that still read as Portuguese. A text is judged at the moment check sees it,
// against the translation sources and the data known so far, so addData has to come before the
// check of any text that shows database content. Failures are only gathered; the test reads left()
// at its end and reports them together.
class Findings {
public:
    // sources_ is filled through suffix(), which reads language_. That works because language_ is
    // declared before sources_ and members are initialised in order of declaration; keep that
    // order.
    explicit Findings(int language) : language_(language), sources_(translatedSources(suffix())) {}
    QString suffix() const { return language_ == 2 ? QStringLiteral("es") : QStringLiteral("en"); }

    // Remembers a text left in Portuguese, with where it was seen.
    void check(const QString& where, const QString& rawText) {
        // Two independent tests follow. A text equal as a whole to a translated source is reported
        // even when the database holds the same words; a text that only carries Portuguese marks
        // is excused when it comes from the data.
        const QString text = plain(rawText);
        if (text.isEmpty())
            return;
        const bool untranslated = sources_.contains(text);
        const bool marked = !isData(text) && hasPortugueseMark(text);
        if (untranslated || marked)
            left_ << where + QStringLiteral(": \"") + text + QLatin1Char('"');
    }
    bool hasPortugueseMark(const QString& text) const {
        // Marks that are also good words of the language under test. In Spanish "Página 1" passes,
        // while in English it is reported; "Data" is the reverse, an English word but a leftover
        // in a Spanish window.
        static const QStringList spanishToo{"Grupo", "Empresa", "Página", "Todas", "Todos"};
        auto marks = portugueseMarks().globalMatch(text);
        // One shared word does not clear the whole text, so the search goes on: in Spanish "Grupo
        // / Família" passes over "Grupo" and is caught by "Família".
        while (marks.hasNext()) {
            const QString mark = marks.next().captured();
            const bool sharedWord =
                language_ == 2 ? spanishToo.contains(mark) : mark == QLatin1String("Data");
            if (!sharedWord)
                return true;
        }
        return false;
    }
    // Texts of the database (descriptions, names) may be Portuguese whatever the language.
    void addData(const db::RecordSet& rows) {
        // Reads the current row only; a caller that needs more rows has to step through them.
        // Values of three characters or fewer are not kept, because isData looks for them inside
        // other texts and a short code would excuse almost anything.
        for (int i = 0; i < rows.fieldCount(); ++i)
            if (const QString text = rows.field(i).displayText().simplified(); text.size() > 3)
                data_ << text;
    }
    bool isData(const QString& text) const {
        // A caption may embed a database value, or show just a part of a long one. The second case
        // needs more than ten characters: "Grupo" is not excused by a description "Grupo Geral",
        // which would otherwise hide an untranslated label.
        return std::any_of(data_.cbegin(), data_.cend(), [&](const QString& d) {
            return text.contains(d) || (text.size() > 10 && d.contains(text));
        });
    }
    void checkWindow(QWidget* window);
    void checkPrinted(const QString& report, const QStringList& pageTexts);
    const QStringList& left() const { return left_; }
    bool checked(const QString& windowOrPrintout) const { return windows_.contains(windowOrPrintout); }

private:
    int language_;
    QSet<QString> sources_;
    QStringList left_;
    // Names of the windows and of the printouts alike; checked() looks up both here.
    QSet<QString> windows_;
    QStringList data_;
};

// The line editor's bold labels beside its codes show what the database calls them (warehouse, company,
// requester, commitment, cost object, service order).
bool showsNameFromDatabase(const QWidget* w) {
    // Names such as Label8 may occur in other forms as well, so the window's name is compared
    // along with the label's. checkWindow passes over a label found here entirely, its tips
    // included.
    static const QStringList names{"Label8", "Label21", "Label29", "Label18", "Label17", "txtOrdemServico"};
    return w->window()->objectName() == QLatin1String("F_Detalhe_Solicitacao_Direta") &&
           names.contains(w->objectName());
}

// Reads every text a user could meet in the window as it stands now, without opening menus or
// drop-down lists. It can be called again for the same window after its content changes; what is
// still wrong is then listed once more.
void Findings::checkWindow(QWidget* window) {
    const QString name = window->objectName().isEmpty()
                             ? QString::fromLatin1(window->metaObject()->className())
                             : window->objectName();
    windows_.insert(name);
    // Names the window shows from its queries' current rows.
    for (const db::RecordSet* rows : window->findChildren<db::RecordSet*>())
        if (rows->isActive() && rows->recordCount() > 0)
            addData(*rows);
    // The rows had to be added first, since a title may carry a name from the database.
    check(name + QStringLiteral(" title"), window->windowTitle());
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Visibility is taken relative to the window, so the controls on a tab page that is not in
        // front are skipped, though the tab captions are read below. Menus are let through while
        // hidden: they are hidden until they pop up, and their entries are read as actions at the
        // end of the loop.
        if (!w->isVisibleTo(window) && qobject_cast<QMenu*>(w) == nullptr)
            continue;
        if (showsNameFromDatabase(w))
            continue;
        const QString where = name + QLatin1Char('/') + w->objectName();
        check(where + QStringLiteral(" tooltip"), w->toolTip());
        check(where + QStringLiteral(" status tip"), w->statusTip());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            check(where, button->text());
        if (auto* label = qobject_cast<QLabel*>(w))
            check(where, label->text());
        if (auto* box = qobject_cast<QGroupBox*>(w))
            check(where, box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            check(where + QStringLiteral(" placeholder"), edit->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                check(where + QStringLiteral(" item"), combo->itemText(i));
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                check(where + QStringLiteral(" tab"), tabs->tabText(i));
        // Column titles belong to the header's model and are not widgets, so they are asked for by
        // section, in the header's own orientation.
        if (auto* header = qobject_cast<QHeaderView*>(w); header != nullptr && header->model() != nullptr)
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                check(where + QStringLiteral(" title"),
                      header->model()->headerData(i, header->orientation(), Qt::DisplayRole).toString());
                check(where + QStringLiteral(" title tip"),
                      header->model()->headerData(i, header->orientation(), Qt::ToolTipRole).toString());
            }
        for (QAction* action : w->actions()) {
            check(where + QStringLiteral(" action"), action->text());
            // An action without a tip of its own returns its text here, so one untranslated entry
            // can be listed twice.
            check(where + QStringLiteral(" action tip"), action->toolTip());
        }
    }
}

void Findings::checkPrinted(const QString& report, const QStringList& pageTexts) {
    windows_.insert(report);
    // check compares whole texts with the sources, so a printed line has to be taken apart first:
    // "Grupo   12   Parafuso" is checked as "Grupo", "12" and "Parafuso". Single spaces stay
    // inside a piece.
    for (const QString& page : pageTexts)
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            // Columns of a printed line stand apart by runs of spaces.
            for (const QString& piece :
                 line.split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts))
                check(report, piece);
        }
}

// Plays the storekeeper: every modal window that opens is read, explored by its own steps, and closed.
class WindowTour {
public:
    // The visits run from timers, so they happen only while an event loop runs. This is what lets
    // the test call a method that blocks in a modal window: the window's own loop fires the timer,
    // and visit closes the window so that the call returns. The findings must outlive the tour.
    explicit WindowTour(Findings& findings) : findings_(findings) { schedule(); }
    ~WindowTour() { stopped_ = true; }
    // Steps to run in a window of that class before it closes (they may open more windows).
    void onWindow(const char* className, std::function<void(QWidget*)> steps) {
        // The key is the full class name with its namespaces, as the meta-object gives it.
        // Registering a class again replaces its steps. A window without steps is still read and
        // closed.
        steps_[QByteArray(className)] = std::move(steps);
    }
    QStringList seen() const { return seen_; }

private:
    void schedule() {
        if (!stopped_)
            QTimer::singleShot(40, [this] { visit(); });
    }
    void visit() {
        // The next visit is arranged before any work, because the steps below may block in another
        // modal window. Only a further timer shot can then read and close that inner window and
        // let the steps go on.
        schedule();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || inVisit_.contains(modal) || !modal->isVisible())
            return;
        // While the steps run, later shots may find this same window active again; the entry stops
        // them from repeating its steps or closing it too early.
        inVisit_.insert(modal); // its steps may open other windows over it
        seen_ << QString::fromLatin1(modal->metaObject()->className());
        findings_.checkWindow(modal);
        // Looked up by exact class name, so steps registered for a base class do not run for a
        // derived one.
        const auto steps = steps_.find(QByteArray(modal->metaObject()->className()));
        if (steps != steps_.end())
            guarded([&] { steps->second(modal); });
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        inVisit_.remove(modal); // a shared dialog opens again later
    }

    Findings& findings_;
    std::map<QByteArray, std::function<void(QWidget*)>> steps_;
    QSet<QWidget*> inVisit_;
    QStringList seen_;
    bool stopped_ = false;
};

// The parameter is the language number that the host writes into the session table, and the same
// number tells Findings which translation files to read.
class Languages : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The folder is set before the module loads, and so before DBSync selects the language.
        LanguageDispatcher::setTranslationsFolder(QStringLiteral(QALTA_TRANSLATIONS_DIR));
        module::load();
        host_ = database_.connect();
        exec("call pkg_qalta.set_empresa(1)");
        exec("insert into qalta.qalta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '" +
             std::to_string(GetParam()) + "', 1), ('*BDE*DEFAULT COMPANY', '1', 2)");
        // Comes after the inserts, as DBSync takes the language and the default company from those
        // rows.
        module::DBSync(host_.get());
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the module is unloaded while the host's
        // connection and the database still exist.
        module::unload();
        LanguageDispatcher::setTranslationsFolder({});
    }
    void exec(const std::string& sql) {
        // Both statuses count as success, since a statement may or may not return rows. A failed
        // ASSERT leaves only this helper; the calling code goes on.
        PGresult* r = PQexec(host_.get(), sql.c_str());
        ASSERT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << PQresultErrorMessage(r);
        PQclear(r);
    }
    static purchasing::TF_Solicitacao_Compra_Direta* console() {
        // The console is looked for among the application's top-level windows; the result is null
        // when none is visible.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<purchasing::TF_Solicitacao_Compra_Direta*>(top);
                c != nullptr && c->isVisible())
                return c;
        return nullptr;
    }

    // Declared before host_, so the connection is destroyed first and the database after it.
    TestDatabase database_{"languages"};
    test::PGconnPtr host_;
};

// Demo material 4 (family 1, group 1) lives in warehouse 1 of company 1.
void listMaterial4(purchasing::TF_Solicitacao_Compra_Direta& console) {
    PART(console, Edit1)->setText(QStringLiteral("4"));
    PART(console, Edit4)->setText(QStringLiteral("1"));
    guarded([&] { console.b_executaClick(); });
}

// For the README: the console with family 1 listed, when the screenshot run asks for it.
void saveConsoleScreenshot(purchasing::TF_Solicitacao_Compra_Direta& console, const QString& suffix) {
    const QString folder = qEnvironmentVariable("QALTA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    console.resize(1280, 800); // as on the desk of the Portuguese one
    // Edit1 and Edit4 still hold what listMaterial4 typed. The material code is replaced so that
    // family 1 in Edit2 decides the list, while warehouse 1 stays.
    PART(console, Edit1)->setText(QStringLiteral("0"));
    PART(console, Edit2)->setText(QStringLiteral("1"));
    guarded([&] {
        console.Edit2Exit(); // the family's and the warehouse's names beside their codes
        console.Edit4Exit();
        console.b_executaClick();
    });
    // Lets pending events run before the picture is taken.
    QTest::qWait(100);
    console.grab().save(QDir(folder).filePath(QStringLiteral("console-") + suffix + QStringLiteral(".png")));
}

// The same for material 4's consumption history.
void saveHistoryScreenshot(QWidget& history, const QString& suffix) {
    const QString folder = qEnvironmentVariable("QALTA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        history.grab().save(
            QDir(folder).filePath(QStringLiteral("history-") + suffix + QStringLiteral(".png")));
}

TEST_P(Languages, NoPortugueseLeftInAnyWindowOrPrintout) {
    // Declared before the tour, which keeps a reference to it and is therefore destroyed first.
    Findings findings(GetParam());
    WindowTour tour(findings);

    module::openConsole(false);
    purchasing::TF_Solicitacao_Compra_Direta* c = console();
    ASSERT_NE(c, nullptr);
    QApplication::setActiveWindow(c);
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    listMaterial4(*c);
    // Exactly one row, so that the steps below that act on the current material work on material
    // 4.
    ASSERT_EQ(qalta::test::child<qalta::purchasing::ConsultaMaterial>(c, "Q_Material").recordCount(), 1);
    findings.addData(qalta::test::child<qalta::purchasing::ConsultaMaterial>(c, "Q_Material"));
    findings.checkWindow(c);

    // The material's consumption history, with its chart's texts, and its printout.
    tour.onWindow("qalta::purchasing::TF_Historico_Consumo", [&](QWidget* w) {
        auto* history = static_cast<purchasing::TF_Historico_Consumo*>(w);
        // Series and bar sets are not widgets, so checkWindow does not reach their names.
        for (QAbstractSeries* series : history->grafico()->series()) {
            findings.check(QStringLiteral("history chart"), series->name());
            if (auto* bars = qobject_cast<QBarSeries*>(series))
                for (QBarSet* set : bars->barSets())
                    findings.check(QStringLiteral("history chart"), set->label());
        }
        saveHistoryScreenshot(*history, findings.suffix());
        // The handler receives the document in place of a printer; rendering it to PDF gives the
        // page texts to check. It captures findings by reference, so it is taken out again right
        // after the click.
        printing::setPrintHandler([&](printing::ReportDocument& document, QWidget*) {
            findings.checkPrinted(QStringLiteral("consumption history printout"),
                                  PdfProbe().render(document.report()).pageTexts);
            return true;
        });
        history->b_imprimeClick();
        printing::setPrintHandler({});
    });
    // Returns only once the tour has run the steps above and closed the history window. The steps
    // must therefore be registered before the call, as for each window below.
    guarded([&] { c->HistoricoConsumo1Click(); });

    // The lookups of the console, the editor with its own lookups and the pending list.
    guarded([&] { c->b_familiaClick(); });
    guarded([&] { c->b_almoxarifadoClick(); });
    tour.onWindow("qalta::purchasing::TF_Detalhe_Solicitacao_Direta", [&](QWidget* w) {
        auto* editor = static_cast<purchasing::TF_Detalhe_Solicitacao_Direta*>(w);
        // These three clicks open further windows over the editor. Each blocks until a nested
        // visit has read and closed its window.
        editor->B_AlmoxarifadoClick();
        editor->SpeedButton5Click();
        editor->B_SolicitacoesPendentesClick();
        // A line to print: warehouse and quantity, saved.
        PART(editor, DBEdit13)->setText(QStringLiteral("1"));
        // Setting a text from code moves no focus, so the exit handlers are called by hand, the
        // warehouse's before the quantity's, and both before the save.
        editor->DBEdit13Exit();
        PART(editor, DBEdit3)->setText(QStringLiteral("5"));
        editor->DBEdit3Exit();
        editor->b_gravaClick();
    });
    guarded([&] { c->b_adicionaClick(); });

    // The observations with their printout in the preview.
    tour.onWindow("qalta::purchasing::TF_Solicitacao_Compra_Direta_Observacao", [&](QWidget* w) {
        auto* observations = static_cast<purchasing::TF_Solicitacao_Compra_Direta_Observacao*>(w);
        // The preview is handed to this hook, so it is opened and read here directly; the list of
        // windows expected from the tour does not include it.
        observations->mostraPreview = [&](printing::TF_Preview& preview, printing::Report& report) {
            findings.checkPrinted(QStringLiteral("observations printout"),
                                  PdfProbe().render(report).pageTexts);
            preview.Open(report);
            findings.checkWindow(&preview);
        };
        observations->SpeedButton1Click();
    });
    guarded([&] { c->SpeedButton1Click(); });

    // The summary of the working lines, printed.
    if (qalta::test::child<qalta::db::DataSet>(c, "Q_Solicitacao_Compra").recordCount() > 0)
        findings.addData(qalta::test::child<qalta::db::DataSet>(c, "Q_Solicitacao_Compra"));
    c->mostraRelatorio = [&](purchasing::TF_Relatorio_Solicitacao_Compra& summary) {
        findings.checkPrinted(QStringLiteral("request summary"), PdfProbe().render(summary).pageTexts);
    };
    // Depends on the line the editor saved above. Without a working line nothing is printed, and
    // the "request summary" expectation at the end fails.
    if (qalta::test::child<qalta::db::DataSet>(c, "Q_Solicitacao_Compra").recordCount() > 0) {
        qalta::test::child<qalta::db::DataSet>(c, "Q_Solicitacao_Compra").setSelected(0, true);
        guarded([&] { c->b_imprimeClick(); });
    }

    // The material request report: its filter with a lookup and the multi-selection, then the report.
    tour.onWindow("qalta::purchasing::TF_Rel_Solicitacao_Material_Compra", [&](QWidget* w) {
        auto* filter = static_cast<purchasing::TF_Rel_Solicitacao_Material_Compra*>(w);
        filter->b_familiaClick();
        filter->b_solicitanteClick();
        // Both ends follow the current date, so the range does not go stale as time passes.
        PART(filter, DateEdit1)->setDate(QDate::currentDate().addYears(-1));
        PART(filter, DateEdit2)->setDate(QDate::currentDate());
        filter->visualiza = [&](purchasing::TF_Relatorio_Solicitacao_Material_Compra& report) {
            // The report prints many rows, while addData takes just the current one. Every row is
            // therefore visited before the printed text is checked; otherwise Portuguese
            // descriptions would be reported as untranslated.
            for (qalta::test::child<qalta::db::Query>(filter, "Q_Solicitacao").first();
                 !qalta::test::child<qalta::db::Query>(filter, "Q_Solicitacao").eof();
                 qalta::test::child<qalta::db::Query>(filter, "Q_Solicitacao").next())
                findings.addData(qalta::test::child<qalta::db::Query>(filter, "Q_Solicitacao"));
            findings.checkPrinted(QStringLiteral("material request report"),
                                  PdfProbe().render(report).pageTexts);
        };
        filter->B_VisualizaClick(filter->B_Visualiza);
    });
    guarded([&] { c->b_imprime_solicitacaoClick(); });

    // The error dialog and the accounting inconsistency list.
    guarded([] { throw std::runtime_error("ORA-20001: teste"); });
    {
        // Shown without being modal, so the tour, which looks only for modal windows, does not
        // visit it.
        framework::TF_ProcessarContabilizacaoInconsistencia list;
        list.show();
        findings.checkWindow(&list);
    }
    // And the console once more after all that, with its grids filled.
    findings.checkWindow(c);
    // Taken after the last check because it lists other rows in the console.
    saveConsoleScreenshot(*c, findings.suffix());
    c->close();

    // Without these expectations the test would also pass when a window failed to open, since an
    // unread window leaves no findings.
    const QStringList expected{"qalta::framework::TF_PesquisaGlobal2",
                               "qalta::purchasing::TF_Historico_Consumo",
                               "qalta::purchasing::TF_Detalhe_Solicitacao_Direta",
                               "qalta::purchasing::TF_SolicitacoesPendentes",
                               "qalta::purchasing::TF_Solicitacao_Compra_Direta_Observacao",
                               "qalta::purchasing::TF_Rel_Solicitacao_Material_Compra",
                               "qalta::framework::TF_Erro"};
    for (const QString& window : expected)
        EXPECT_TRUE(tour.seen().contains(window))
            << "not opened: " << window.toStdString() << " (seen "
            << tour.seen().join(QStringLiteral(", ")).toStdString() << ")";
    for (const char* printout : {"observations printout", "request summary", "material request report",
                                 "consumption history printout"})
        EXPECT_TRUE(findings.checked(QString::fromLatin1(printout))) << "not printed: " << printout;
    EXPECT_TRUE(findings.left().isEmpty()) << findings.left().size() << " texts left in Portuguese:\n"
                                           << findings.left().join(QLatin1Char('\n')).toStdString();
}

// Number 1 is the Portuguese of the host process tests, so 2 and 3 remain. The naming function
// treats any number but 2 as English, just as Findings::suffix does; a further language needs both
// changed.
INSTANTIATE_TEST_SUITE_P(SpanishAndEnglish, Languages, ::testing::Values(2, 3),
                         [](const auto& info) { return info.param == 2 ? "Spanish" : "English"; });

} // namespace
