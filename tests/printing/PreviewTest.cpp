// The preview window and the print options dialog base, driven with real events offscreen.

#include "framework/Grids.h"
#include "framework/Guard.h"
#include "printing/C_Print_Form.h"
#include "printing/NumEdit.h"
#include "printing/PrintHandler.h"
#include "printing/ReportDocument.h"
#include "printing/ReportOutput.h"
#include "printing/ReportViewer.h"
#include "printing/U_Preview.h"
#include "printing/U_Relatorio_Default.h"
#include "support/Language.h"
#include "support/SaveDialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qalta::printing;

namespace {

// A source of numbered rows.
class CountingRows : public RowSource {
public:
    explicit CountingRows(int rows) : rows_(rows) {}
    // Rewinds to index 0, so the rows can be walked again, and returns false at once when there
    // are none. next() returns false on reaching rows_: a source of 10 delivers the indexes 0 to
    // 9.
    bool first() override { return (at_ = 0) < rows_; }
    bool next() override { return ++at_ < rows_; }
    // The field name is ignored, so a report may bind a field of any name to this source and gets
    // the row index.
    QVariant value(const QString&) const override { return at_; }
    QString displayText(const QString&, const QString&) const override {
        return QStringLiteral("linha %1").arg(at_);
    }

private:
    int rows_;
    int at_ = 0;
};

// One page per row, under the page frame; counts the logo look-ups.
class PagedReport {
public:
    // The logo provider captures this and the report is given the address of rows_, so the object
    // must stay where it was built. rows_ is declared before report_ and is therefore destroyed
    // after it.
    explicit PagedReport(int pages)
        : rows_(pages), report_([this] {
              ++logoQueries;
              return std::optional<QImage>();
          }) {
        report_.setSource(&rows_);
        report_.detail.height = 10;
        report_.detail.forceNewPage = true;
        report_.detail.add(field(QRectF(0, 0, 60, 5), QStringLiteral("N")));
    }
    TF_Relatorio_Default& report() { return report_; }
    int logoQueries = 0;

private:
    CountingRows rows_;
    TF_Relatorio_Default report_;
};

// Gives a test an open, active preview of ten pages. The inner widgets are found by object name,
// so a renamed widget stops the test at the assertion in SetUp instead of crashing in its body.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        preview.Open(paged.report());
        preview.showNormal();
        // The fixed size keeps a page at page width taller than the view. The page key test
        // depends on that, because without a scroll range there is no difference between the top
        // and the bottom of a page.
        preview.resize(979, 692);
        QApplication::setActiveWindow(&preview);
        // Activation puts the focus in the page field, and the first focus there lays out the
        // remaining pages. Tests on this fixture can therefore go straight to page 3 or page 10.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        ui.ppViewer1 = preview.findChild<ReportViewer*>(QStringLiteral("ppViewer1"));
        ui.NumEdit1 = preview.findChild<TNumEdit*>(QStringLiteral("NumEdit1"));
        ui.KestroComboBox1 = preview.findChild<QComboBox*>(QStringLiteral("KestroComboBox1"));
        ui.L_Status = preview.findChild<QLabel*>(QStringLiteral("L_Status"));
        ASSERT_TRUE(ui.ppViewer1 && ui.NumEdit1 && ui.KestroComboBox1 && ui.L_Status);
        vertical = ui.ppViewer1->verticalScrollBar();
    }

    // Keys are sent to the page field, not to the viewer, since that is where the focus rests
    // while a user pages through the report.
    void key(int k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(ui.NumEdit1, static_cast<Qt::Key>(k), modifiers);
    }

    // Declared before the preview so that it is destroyed after it; the preview shows this report
    // until its own end.
    PagedReport paged{10};
    TF_Preview preview;
    struct {
        ReportViewer* ppViewer1;
        TNumEdit* NumEdit1;
        QComboBox* KestroComboBox1;
        QLabel* L_Status;
    } ui{};
    QScrollBar* vertical = nullptr;
};

// Returns null when no child has that name and type. The callers use the result at once, so a
// wrong name shows up as a crash, not as a failed expectation.
template <class W> W* child(const QWidget& window, const char* name) {
    return window.findChild<W*>(QString::fromLatin1(name));
}

} // namespace

TEST(PreviewWindow, ShowsPageOneBeforeLaterPagesExistThenTheFirstFocusInThePageFieldProducesThem) {
    PagedReport paged(10);
    TF_Preview preview;
    preview.Open(paged.report());
    EXPECT_EQ(child<ReportViewer>(preview, "ppViewer1")->absolutePageNo(), 1);
    EXPECT_FALSE(preview.document()->isComplete());
    // Layout may run somewhat ahead of the page shown, so the test asks for fewer than all ten
    // pages instead of exactly one.
    EXPECT_LT(preview.document()->completePages(), 10);
    EXPECT_EQ(child<QComboBox>(preview, "KestroComboBox1")->currentText(),
              QStringLiteral("Largura da Página"));

    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    // The tool bar's buttons never take the focus: Space must not close the window.
    EXPECT_EQ(QApplication::focusWidget(), child<TNumEdit>(preview, "NumEdit1"));
    EXPECT_TRUE(preview.executed());
    EXPECT_TRUE(preview.document()->isComplete());
    // Space is tried in two places: in the page field and, after Tab, in the zoom box. Tab going
    // straight to the zoom box also shows that the buttons are skipped. The events are processed
    // before the last check so that a close still waiting in the queue would be noticed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(preview, "KestroComboBox1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(preview.isVisible());
}

namespace {

// Numbered rows that fail at one row, as a lost connection does.
class FailingRows : public CountingRows {
public:
    FailingRows(int rows, int failAt) : CountingRows(rows), failAt_(failAt) {}
    // Counts the calls, not the row index. With failAt 25, the first 24 calls move to index 24 and
    // the 25th throws before advancing. first() does not reset the count, so the throw happens at
    // a single call in the life of the object.
    bool next() override {
        if (++seen_ == failAt_) {
            throw std::runtime_error("conexão perdida");
        }
        return CountingRows::next();
    }

private:
    int failAt_;
    int seen_ = 0;
};

} // namespace

TEST(PreviewWindow, ARowFailingWhilePagingForThePageCountReachesTheGuardOnce) {
    FailingRows rows(40, 25);
    Report report;
    report.setSource(&rows);
    report.detail.height = 10;
    report.detail.forceNewPage = true;
    report.detail.add(field(QRectF(0, 0, 60, 5), QStringLiteral("N")));
    report.pageFooter.height = 5;
    // This footer needs the total number of pages, so painting page 1 pages through the 40 rows
    // and runs into the failure at the 25th step.
    report.pageFooter.add(systemValue(QRectF(150, 0, 40, 4), SystemValue::PageOfCount));
    std::vector<std::string> errors;
    qalta::setUnhandledErrorHandler([&](const std::exception& e) { errors.emplace_back(e.what()); });
    {
        // The inner scope destroys the preview while the handler is still installed, so an error
        // raised during closing would also land in the list. The handler holds a reference to the
        // local list and must be removed before the test returns.
        TF_Preview preview;
        preview.Open(report); // page 1 exists; painting it needs the page count
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        // Painting is what triggers the page count, so the repeated repaints would give a preview
        // that reports anew on each paint the chance to do so. The list compared below must hold
        // the message a single time.
        for (int i = 0; i < 5; ++i) {
            child<ReportViewer>(preview, "ppViewer1")->widget()->repaint();
            QApplication::processEvents();
        }
        EXPECT_TRUE(preview.isVisible());
    }
    qalta::setUnhandledErrorHandler({});
    EXPECT_EQ(errors, std::vector<std::string>{"conexão perdida"});
}

TEST(PreviewWindow, APrintThatCannotBeWrittenNamesTheFolderAndIsNotCountedAsPrinted) {
    QTemporaryDir dir;
    // A plain file stands where a folder is needed, so no folder can be created beneath it. Unlike
    // a permission bit, this also fails for a user with full rights.
    const QString notAFolder = dir.filePath(QStringLiteral("arquivo"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = notAFolder + QStringLiteral("/relatorios");
    bool printed = false;
    setPrintHandler([&](ReportDocument& document, QWidget*) {
        // Throws when the folder cannot be made, so the next line is not reached and printed stays
        // false. The exception has to travel out of the handler and through the button click to
        // the error handler.
        writePdfInto(document, folder); // a workstation that files its printouts as PDF
        printed = true;
        return true;
    });
    std::vector<std::string> errors;
    qalta::setUnhandledErrorHandler([&](const std::exception& e) { errors.emplace_back(e.what()); });
    PagedReport paged(2);
    {
        TF_Preview preview;
        preview.Open(paged.report());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        QTest::mouseClick(child<QToolButton>(preview, "B_Imprime"), Qt::LeftButton);
        EXPECT_TRUE(preview.isVisible());
    }
    qalta::setUnhandledErrorHandler({});
    // The print handler is global and refers to locals of this test, so it is cleared before they
    // go out of scope.
    setPrintHandler({});
    EXPECT_FALSE(printed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(errors[0]).contains(folder)) << errors[0];
}

TEST_F(PreviewTest, PageKeysScrollWithinAPageAndCrossToTheNeighbours) {
    ASSERT_GT(vertical->maximum(), 0) << "the page must be taller than the view at page width";
    // Page 3 has a neighbour on both sides, so the keys can cross in either direction. Starting at
    // the bottom, Page Down must show page 4 from its top.
    ui.ppViewer1->gotoPage(3);
    vertical->setValue(vertical->maximum());
    key(Qt::Key_PageDown);
    EXPECT_EQ(ui.ppViewer1->absolutePageNo(), 4);
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_DOUBLE_EQ(ui.NumEdit1->value(), 4);

    key(Qt::Key_PageDown); // not at the bottom: scrolls only
    EXPECT_EQ(ui.ppViewer1->absolutePageNo(), 4);
    // Page Down moves ten single steps, capped at the end of the page. With a step of 20 and a
    // maximum of 150, the 200 asked for becomes 150.
    EXPECT_EQ(vertical->value(), std::min(vertical->maximum(), 10 * vertical->singleStep()));

    // The reverse crossing: Page Up at the top of page 4 must land at the bottom of page 3, so
    // that reading backwards continues without a gap.
    vertical->setValue(0);
    key(Qt::Key_PageUp);
    EXPECT_EQ(ui.ppViewer1->absolutePageNo(), 3);
    EXPECT_EQ(vertical->value(), vertical->maximum());

    key(Qt::Key_Home);
    EXPECT_EQ(vertical->value(), 0);
    // With Shift added, Ctrl+End stays on page 3 and goes to its bottom. Ctrl alone leaves the
    // page and goes to the last one, as Ctrl+Home goes to the first.
    key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ui.ppViewer1->absolutePageNo(), 3);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ui.ppViewer1->absolutePageNo(), 10);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(ui.ppViewer1->absolutePageNo(), 1);
}

TEST_F(PreviewTest, FirstEntryOfThePageFieldProducesEveryPageOnceThenEnterGoesToTheTypedPage) {
    QSignalSpy status(ui.ppViewer1, &ReportViewer::statusChanged);
    ui.NumEdit1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview.executed());
    EXPECT_TRUE(preview.document()->isComplete());

    // Arriving at page 7 requires the typed digit to replace the number already in the field;
    // added to a 1 it would read 17 or 71, both beyond the ten pages.
    QTest::keyClicks(ui.NumEdit1, QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(ui.ppViewer1->absolutePageNo(), 7);
    EXPECT_EQ(ui.L_Status->text(), QStringLiteral("Página 7 de 10"));
}

TEST_F(PreviewTest, NormalSizeAndHundredPercentAreTheSameZoom) {
    // Calls the change handler directly after the selection, so the result does not depend on
    // which combo box signal the window listens to.
    auto choose = [this](const QString& item) {
        ui.KestroComboBox1->setCurrentText(item);
        preview.KestroComboBox1Change();
        return ui.ppViewer1->scale();
    };
    const double normal = choose(QStringLiteral("Tamanho Normal"));
    // Page width is chosen in between so that 100% has to set the zoom itself. Chosen right after
    // the normal size, it would pass even if it did nothing.
    const double wide = choose(QStringLiteral("Largura da Página"));
    EXPECT_DOUBLE_EQ(choose(QStringLiteral("100%")), normal);
    EXPECT_DOUBLE_EQ(normal, 1.0);
    EXPECT_NE(wide, normal);
    EXPECT_DOUBLE_EQ(choose(QStringLiteral("50%")), 0.5);
    // After a zoom choice the focus must be back in the page field, or the page keys would go to
    // the combo box.
    EXPECT_TRUE(ui.NumEdit1->hasFocus());
}

// "Salva" opens its dialog in the user's documents folder, also before there is one, then in the folder
// last saved in.
TEST_F(PreviewTest, SaveOpensInTheDocumentsFolderThenInTheFolderLastSavedIn) {
    const qalta::test::FreshHome home;
    auto* save = preview.findChild<QToolButton*>(QStringLiteral("B_Salva"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(QDir().mkpath(home.path(QStringLiteral("relatorios"))));
    const QString file = home.path(QStringLiteral("relatorios/paginas.pdf"));
    const auto saveAnswering = [&](const QString& answer) {
        qalta::test::SaveDialogSeen seen;
        // The answer is prepared before the click because the dialog opens from within it. What
        // the dialog showed is written to the local record, from which the folder is returned.
        qalta::test::answerNextSaveDialog(seen, answer);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(seen.opened);
        return seen.folder.toStdString();
    };

    EXPECT_EQ(saveAnswering(file), home.path(QStringLiteral("Documents")).toStdString());
    // A file with content shows that the save really took place, so the folder expected next comes
    // from a completed save.
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_EQ(saveAnswering({}), home.path(QStringLiteral("relatorios")).toStdString());
}

TEST(PageFrameLogo, PreviewThenPrintQueriesTheLogoOnce) {
    PagedReport paged(2);
    int printed = 0;
    setPrintHandler([&](ReportDocument& document, QWidget*) {
        printed += document.pageCount();
        return true;
    });
    {
        // The preview is gone before the second print, so the logo result must be kept by the
        // report itself. The provider returns no image, which means that an empty result has to be
        // remembered too.
        TF_Preview preview;
        preview.Open(paged.report());
        preview.findChild<QToolButton*>(QStringLiteral("B_Imprime"))->click();
    }
    paged.report().Print(); // printing the same report object again
    setPrintHandler({});
    // Two pages printed from the preview plus two from Print() on the same report make 4.
    EXPECT_EQ(printed, 4);
    EXPECT_EQ(paged.logoQueries, 1);
}

namespace {

// A concrete dialog whose preview action runs a modal-like loop in which more clicks arrive.
class BusyDialog : public TF_Print_Form {
public:
    using TF_Print_Form::TF_Print_Form;
    std::function<void(QObject*)> whilePreviewing;
    std::vector<QObject*> previews;
    std::vector<QObject*> prints;

protected:
    void B_VisualizaClick(QObject* sender) override {
        // Recorded before the hook runs, so the action counts even when the hook throws, and a
        // nested preview click would appear as a second entry.
        previews.push_back(sender);
        if (whilePreviewing) {
            whilePreviewing(sender);
        }
    }
    void B_ImprimeClick(QObject* sender) override { prints.push_back(sender); }
};

} // namespace

TEST(PrintForm, ClicksDuringARunningActionAreIgnoredAndLaterOnesRun) {
    BusyDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.B_Imprime->isEnabled());
    // Both buttons are clicked while the preview action is still on the stack. Neither click may
    // add an entry, and botaoClicado() must be true for that whole time.
    dialog.whilePreviewing = [&](QObject*) {
        QTest::mouseClick(dialog.B_Imprime, Qt::LeftButton);
        QTest::mouseClick(dialog.B_Visualiza, Qt::LeftButton);
        EXPECT_TRUE(dialog.botaoClicado());
    };
    QTest::mouseClick(dialog.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(dialog.previews.size(), 1u);
    EXPECT_TRUE(dialog.prints.empty());
    EXPECT_FALSE(dialog.botaoClicado());

    // A click after the action has returned must run, which shows that the earlier clicks were
    // dropped by the busy state and that this state was released.
    QTest::mouseClick(dialog.B_Imprime, Qt::LeftButton);
    ASSERT_EQ(dialog.prints.size(), 1u);
    EXPECT_EQ(dialog.prints[0], dialog.B_Imprime);
}

TEST(PrintForm, AFailingActionReachesTheErrorHandlerAndFreesTheButtons) {
    BusyDialog dialog;
    dialog.show();
    std::vector<std::string> errors;
    qalta::setUnhandledErrorHandler([&](const std::exception& e) { errors.emplace_back(e.what()); });
    // The exception leaves the action before its normal end, so the busy state must be released on
    // that path as well; otherwise both buttons would stay dead while the dialog is open.
    dialog.whilePreviewing = [](QObject*) { throw std::runtime_error("falhou"); };
    QTest::mouseClick(dialog.B_Visualiza, Qt::LeftButton);
    qalta::setUnhandledErrorHandler({});
    EXPECT_EQ(errors, std::vector<std::string>{"falhou"});
    EXPECT_FALSE(dialog.botaoClicado());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(PrintForm, EnterMovesToTheNextField) {
    BusyDialog dialog;
    auto* layout = new QVBoxLayout(dialog.contentArea());
    auto* first = new QLineEdit(dialog.contentArea());
    auto* second = new QLineEdit(dialog.contentArea());
    layout->addWidget(first);
    layout->addWidget(second);
    dialog.show();
    // A widget reports focus only in the active window, so without this step hasFocus() would be
    // false even if Enter had moved on correctly.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(PrintForm, EnterInTheLastColumnOfADataGridWrapsToTheFirst) {
    BusyDialog dialog;
    auto* layout = new QVBoxLayout(dialog.contentArea());
    auto* grid = new qalta::framework::DBGrid(dialog.contentArea());
    QStandardItemModel model(2, 3);
    grid->setModel(&model);
    layout->addWidget(grid);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    grid->setFocus();
    // Starts in the last cell of the last row, where there is no further cell to move to. Enter
    // must return to column 0 of the same row and keep the focus in the grid, not pass it to the
    // next field.
    grid->setCurrentIndex(model.index(1, 2));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_TRUE(grid->hasFocus());
}

// --- languages -----------------------------------------------------------------------------------

namespace {

using qalta::test::Language;

// The texts of an open preview that the form and the code set, in reading order.
QStringList previewTexts(const TF_Preview& preview) {
    // The order matters: the expected lists are compared by position. The first five entries are
    // the title, the button texts with one tool tip and the first zoom item; the menu texts
    // follow, without separators.
    QStringList texts{preview.windowTitle(), child<QToolButton>(preview, "B_Sair")->text(),
                      child<QToolButton>(preview, "B_Salva")->text(),
                      child<QToolButton>(preview, "B_Salva")->toolTip(),
                      child<QComboBox>(preview, "KestroComboBox1")->itemText(0)};
    for (const QAction* action : child<QMenu>(preview, "PopupMenu1")->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

} // namespace

TEST_F(PreviewTest, AnOpenPreviewFollowsEachLanguageChangeAndItsZoomChoicesKeepWorking) {
    // Kept as the reference for the end of the test, where the same open preview must show the
    // same texts again.
    const QStringList portuguese = previewTexts(preview);
    ASSERT_EQ(portuguese.mid(0, 5), (QStringList{"Visualização", "&Sair", "Sa&lva",
                                                 "Salvar o relatório em arquivo", "Largura da Página"}));
    const QString status = ui.L_Status->text();
    ASSERT_TRUE(status.startsWith(QStringLiteral("Página 1"))) << status.toStdString();
    struct Case {
        const char* code;
        QStringList expected;
        const char* page;
    };
    const Case cases[] = {
        {"es",
         {"Vista Previa", "&Salir", "&Guardar", "Guardar el informe en un archivo", "Ancho de Página",
          "Imprimir", "Ir a la página ...", "Zoom", "Salir"},
         "Página 1"},
        {"en",
         {"Print Preview", "&Close", "&Save", "Save the report to a file", "Page Width", "Print",
          "Go to page ...", "Zoom", "Close"},
         "Page 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Lives for one pass of the loop, so a language ends before the next begins. After the
        // last pass the preview must be back in Portuguese without having been reopened.
        Language language(QString::fromLatin1(c.code));
        ASSERT_TRUE(language.loaded());
        EXPECT_EQ(previewTexts(preview), c.expected);
        // The status line says the same in the new language ("Página 1 de 10" is "Page 1 of 10").
        const QString translated = ui.L_Status->text();
        EXPECT_TRUE(translated.startsWith(QString::fromUtf8(c.page))) << translated.toStdString();
        // The named zoom items are told apart by position, not by their (translated) text.
        ui.KestroComboBox1->setCurrentIndex(2);
        preview.KestroComboBox1Change();
        EXPECT_DOUBLE_EQ(ui.ppViewer1->scale(), 1.0);
        ui.KestroComboBox1->setCurrentIndex(0);
        preview.KestroComboBox1Change();
        EXPECT_NE(ui.ppViewer1->scale(), 1.0);
    }
    EXPECT_EQ(previewTexts(preview), portuguese);
    EXPECT_TRUE(ui.L_Status->text().startsWith(status)) << ui.L_Status->text().toStdString();
}

TEST(PrintForm, AnOpenDialogFollowsEachLanguageChange) {
    BusyDialog dialog;
    // Reads the live widgets at each call, so the same open dialog can be compared in three
    // languages.
    auto texts = [&dialog] {
        QStringList out{dialog.windowTitle(), dialog.B_Visualiza->text(), dialog.B_Imprime->toolTip()};
        for (const QAction* action : dialog.PopupMenu1->actions()) {
            if (!action->isSeparator()) {
                out << action->text();
            }
        }
        return out;
    };
    {
        Language spanish(QStringLiteral("es"));
        EXPECT_EQ(texts(), (QStringList{"Informe", "&Vista Previa", "Imprime el informe", "&Vista Previa",
                                        "&Imprimir", "&Salir"}));
    }
    {
        Language english(QStringLiteral("en"));
        EXPECT_EQ(texts(),
                  (QStringList{"Report", "Pre&view", "Prints the report", "Pre&view", "&Print", "&Close"}));
    }
    // Both language objects have ended with their blocks, so the texts must have returned to
    // Portuguese by themselves.
    EXPECT_EQ(texts(), (QStringList{"Relatorio", "&Visualiza", "Imprime o relatório", "&Visualiza",
                                    "&Imprime", "&Sair"}));
}
