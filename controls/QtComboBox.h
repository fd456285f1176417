#pragma once
#include <QComboBox>

class QtListBox;

// A combo box that says when its drop-down list opens and closes, settles typed text when its editor
// loses the focus, reports every change of its edit text (typed or set), and finds entries by exact and
// by case-insensitive text.
class QtComboBox : public QComboBox
{
  Q_OBJECT

public:
  explicit QtComboBox(QWidget* parent = nullptr, char const* name = nullptr);
  // Editable when `readWrite`; such a combo does not settle its text on focus loss (only setEditable
  // makes it do so).
  QtComboBox(bool readWrite, QWidget* parent, char const* name = nullptr);
  ~QtComboBox() override;

  // Editable or not; made editable, the text left in the editor goes to setCurrentText when it loses
  // the focus.
  virtual void setEditable(bool editable);
  // Qt 3's forms: an entry of that text becomes current, else the editor shows the text (else the
  // current entry takes it).
  virtual void setCurrentText(QString const& text);
  // Makes an entry current; an index out of range (-1 among them) leaves the entry as it is.
  virtual void setCurrentItem(int index);
  int currentItem() const;
  QtListBox* listBox() const;

  // The index of the first entry of exactly that text (case-sensitive), -1 when none; for any combo box.
  static int FindIndex(QComboBox* combo, QString text);
  // The first entry equal to the text regardless of letter case: true with the entry's own text in
  // `found`; false (and `found` unchanged) when none.
  bool lookForNonCaseMatch(char const* text, QString& found) const;
  // The next or previous entry becomes current; false (and no change) at the end, the start or for null.
  static bool Next(QComboBox* combo);
  static bool Previous(QComboBox* combo);

signals:
  void QtListShow();
  void QtListHide();
  // The edit text changed, by typing or by the program.
  void textChanged(QString const& text);

public slots:
  virtual void popUpListShow();
  virtual void popUpListHide();
  // The editor lost the focus: a text that is not empty goes to setCurrentText.
  virtual void editSelectionChanged();
  // Every change of the edit text; subclasses react to typing here.
  virtual void editTextChanged(QString const& text);

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  void setUp(char const* name);

  QtListBox* m_listBox;
  bool m_settlesText = false;
};
