#pragma once
// StickyLabelEditorDlg: the editor of the member's sticky label and tooltip formats and of one
// contact's label colour, with a preview of the label for that contact.
//
// Its statics are the formats themselves: the option names, the token separators, the predefined
// fields and the expansion of a format for a contact, which every contact window reads. A format
// is UTF-8 text in which "#Name#" stands for the contact's field Name when Name is one of the
// predefined fields (case counts); everything else, a lone "#" included, is literal.
#include "documents/contactdialogs/StickyLabelEditorDlgBase.h"
#include "objects/model/xcptref.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class Contact;
class XString2XStringMap;

class StickyLabelEditorDlg : public StickyLabelEditorDlgBase
{
  Q_OBJECT

public:
  static QString const kStickyLabelFormat;
  static QString const kTooltipFormat;
  static QString const kStickyLabelColor;
  static QString const kLeftSeparator;
  static QString const kRightSeparator;
  // The custom event by which a change of the firm's defaults reaches the GUI thread.
  static constexpr int kStickyLabelUpdatedEvent = 1001;

  // The 23 predefined field names, each as key and value; filled on the first call.
  static XString2XStringMap const& GetPredefinedFields();
  // One field of the contact: the seven computed fields from the contact's getters, any other
  // name as the contact's attribute (which throws when the contact has none, or is null).
  static QString GetContactField(QString const& name, xcptref<Contact> contact);
  // The format with each predefined token replaced by the contact's value, in one pass from left
  // to right: inserted values are never read as tokens. A null contact gives the format back.
  static QString DisplayedText(QString const& format, xcptref<Contact> const& contact);
  // The same with the value of each predefined field that occurs given by field (called with the
  // field's name, once per field however often its token occurs).
  static QString DisplayedText(QString const& format, std::function<QString(QString const&)> const& field);
  // The tool tip of a label for the tooltip format: the contact's values shown as typed.
  static QString ShownTooltip(QString const& format, xcptref<Contact> contact);
  // The member's option; with useDefault, the default in place of an empty value.
  static QString GetOption(QString const& name, bool useDefault);
  // An empty value returns the member to the default.
  static void SetOption(QString const& name, QString const& value);
  // The firm's default from the contact manager's options, else the built-in one: the two
  // formats and "#ff0000" for the label colour; an empty text for any other name.
  static QString GetDefaultOption(QString const& name);

  explicit StickyLabelEditorDlg(xcptref<Contact> contact = xcptref<Contact>(), QWidget* parent = nullptr,
                                char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~StickyLabelEditorDlg() override;

  bool isStickyLabelChanged() const { return mChanged; }
  bool isColorChanged() const { return mColorChanged; }

  // Registered with the contact manager's sticky-label callbacks; runs on any thread.
  void onStickyLabelChanged(void const* data);

signals:
  void stickyLabelChanged(QColor colour, bool colourChanged);

public slots:
  void onStickyLabelFormatTextChanged() override;
  void onTooltipFormatTextChanged() override;
  void onEditStickyLabelClicked() override;
  void onInsertButtonClicked() override;
  void onOKClicked() override;
  void onCancelClicked() override;
  void onHelpClicked() override;
  virtual void onStickyLabelCheckBoxToggled(bool on);
  virtual void onTooltipCheckBoxToggled(bool on);
  virtual void slotInsert(QStringList& names);

protected:
  bool event(QEvent* e) override;

private:
  static void FillFieldDescriptions(QMap<QString, QString>& fields);
  void setBandColor(QColor const& colour);
  QColor bandColor() const;
  void showLabelText(QString const& format);
  void showTooltip(QString const& format);
  // A page back on the default: the default format in the grey editor of a disabled group.
  void showDefaultLabel();
  void showDefaultTooltip();
  void updateContactsColor(QColor const& colour);

  xcptref<Contact> mContact;
  QMap<QString, QString> mFieldMap;
  bool mChanged = false;
  bool mColorChanged = false;
};
