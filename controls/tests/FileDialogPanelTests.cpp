// The file dialog panel inside a window of its own.
#include "controls/QtFileDialogPanel.h"

#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

class FileDialogPanel : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(FileDialogPanel, LivesInsideAWindow)
{
  std::string const folder = TestFolder::make("share");
  for (char const* name : {"agreement.pdf", "invoice.pdf", "notes.txt"})
    TestFolder::writeFile(folder + "/" + name, "content");

  QWidget window;
  window.setWindowTitle("Share files");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel("Choose the files to share:", &window));
  auto* panel = new QtFileDialogPanel(&window);
  EXPECT_EQ(panel->parentWidget(), &window);
  EXPECT_FALSE(panel->isWindow());
  EXPECT_EQ(panel->pos(), QPoint(0, 0));
  EXPECT_FALSE(panel->isSizeGripEnabled());
  EXPECT_TRUE(panel->testOption(QFileDialog::DontUseNativeDialog));
  panel->setFileMode(QFileDialog::ExistingFiles);
  panel->setDirectory(QString::fromStdString(folder));
  layout->addWidget(panel);
  window.resize(640, 420);
  window.show();
  panel->show();
  for (QPushButton* button : panel->findChildren<QPushButton*>())
    button->hide();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->findChildren<QSizeGrip*>().size(), 0);
  EXPECT_TRUE(panel->geometry().width() > 0 && window.rect().contains(panel->geometry())) << "laid out";

  auto* files = panel->findChild<QListView*>("listView");
  ASSERT_NE(files, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) == 3; }, 10000));
  QSignalSpy chosen(panel, &QFileDialog::filesSelected);
  QSignalSpy accepted(panel, &QDialog::accepted);

  auto rowOf = [&](QString const& name) {
    for (int row = 0; row < files->model()->rowCount(files->rootIndex()); ++row) {
      QModelIndex const index = files->model()->index(row, 0, files->rootIndex());
      if (index.data().toString() == name)
        return index;
    }
    return QModelIndex();
  };
  QModelIndex const agreement = rowOf("agreement.pdf");
  QModelIndex const invoice = rowOf("invoice.pdf");
  ASSERT_TRUE(agreement.isValid() && invoice.isValid());
  files->selectionModel()->select(agreement, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  files->selectionModel()->select(invoice, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_FALSE(chosen.isEmpty()) << "the choice is followed as it changes";
  QStringList const expected{QString::fromStdString(folder + "/agreement.pdf"),
                             QString::fromStdString(folder + "/invoice.pdf")};
  QStringList last = chosen.last().at(0).toStringList();
  last.sort();
  EXPECT_EQ(last, expected);
  QStringList selected = panel->selectedFiles();
  selected.sort();
  EXPECT_EQ(selected, expected);
  saveScreenshot(window, "embedded");

  // Confirming and cancelling leave the panel where it is.
  QTest::mouseDClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, files->visualRect(invoice).center());
  QTest::keyClick(files, Qt::Key_Return);
  QTest::keyClick(files, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(accepted.count(), 0);
  EXPECT_EQ(panel->directory().absolutePath(), QString::fromStdString(folder));
  EXPECT_TRUE(panel->selectedFiles().contains(QString::fromStdString(folder + "/invoice.pdf")));
}

} // namespace
