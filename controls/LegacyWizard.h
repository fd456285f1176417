#pragma once
#include <QDialog>
#include <QFont>

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

// Qt 3's wizard, the base of every assistant: plain widgets as pages shown one at a time under their
// title, and a row of Help, Back, Next, Finish and Cancel. Back, Next, Finish, Cancel and Help call
// the virtual slots back(), next(), accept(), reject() and help(); a subclass overrides them to check
// a page first and calls the base only when the wizard may move. Next is hidden on the last page and
// Finish shows on the pages where it is enabled. accept() does not close the wizard: a subclass ends it
// with done() once its work is finished (an assistant waits for the service's answer first).
class LegacyWizard : public QDialog
{
  Q_OBJECT

public:
  LegacyWizard(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
               Qt::WindowFlags flags = Qt::WindowFlags());
  ~LegacyWizard() override;

  // Appends the page (the wizard becomes its parent); the first page added is shown.
  virtual void addPage(QWidget* page, QString const& title);
  void setTitle(QWidget* page, QString const& title);
  // Empty for a page the wizard does not hold.
  QString title(QWidget* page) const;
  // Shows a page the wizard holds; nothing for any other.
  virtual void showPage(QWidget* page);
  QWidget* currentPage() const;
  // -1 for a page the wizard does not hold.
  int indexOf(QWidget* page) const;
  int pageCount() const;
  // Null for an index out of range.
  QWidget* page(int index) const;
  void setFinishEnabled(QWidget* page, bool enabled);
  bool finishEnabled(QWidget* page) const;
  // The font of the page titles above the pages.
  void setTitleFont(QFont const& font);
  QFont titleFont() const;

  // The assistants' button row: Help hidden, Back, Cancel, Finish and Next with their pictures.
  void useAssistantButtons();

  QPushButton* helpButton() const { return m_help; }
  QPushButton* backButton() const { return m_back; }
  QPushButton* nextButton() const { return m_next; }
  QPushButton* finishButton() const { return m_finish; }
  QPushButton* cancelButton() const { return m_cancel; }

signals:
  void helpClicked();

public slots:
  // The previous page; nothing on the first.
  virtual void back();
  // The next page; nothing on the last.
  virtual void next();
  // Finish: the base does nothing.
  void accept() override;
  // Cancel and Escape: the base closes the wizard as rejected.
  void reject() override;

protected slots:
  // Help: the base announces helpClicked().
  virtual void help();

private:
  struct Page
  {
    QWidget* widget;
    QString title;
    bool finishEnabled;
  };

  Page* find(QWidget* page);
  Page const* find(QWidget* page) const;
  void updateButtons();

  std::vector<Page> m_pages;
  QLabel* m_title;
  QStackedWidget* m_stack;
  QPushButton* m_help;
  QPushButton* m_back;
  QPushButton* m_next;
  QPushButton* m_finish;
  QPushButton* m_cancel;
};
