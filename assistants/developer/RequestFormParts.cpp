/*
 * Builds the widgets and layouts of the request forms and shows their message boxes. The widgets
 * get the page as parent and so belong to it, while the box layouts come back without one: a form
 * has to insert them into a layout of the page, which then owns them and places their widgets. An
 * editor takes two steps, first a placeholder that reserves the room, later the editor laid out
 * inside it. No state is kept between calls.
 */
#include "assistants/developer/RequestFormParts.h"

#include "controls/LegacyWizard.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "platform/modal/ModalQuestion.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

namespace
{
// Made without a parent, so the caller owns the layout until it is added to another layout or set
// on a widget.
QBoxLayout* box(QBoxLayout::Direction direction, char const* name)
{
  auto* const layout = new QBoxLayout(direction);
  layout->setObjectName(QString::fromLatin1(name));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  return layout;
}
} // namespace

QGridLayout* RequestFormParts::PageLayout(QWidget* page, char const* layoutName)
{
  // Passing the page to the constructor installs the grid as its layout. A widget can have one
  // layout at a time, so this is called once for a page.
  auto* const layout = new QGridLayout(page);
  layout->setObjectName(QString::fromLatin1(layoutName));
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  return layout;
}

QBoxLayout* RequestFormParts::Column(char const* name)
{
  return box(QBoxLayout::TopToBottom, name);
}

QBoxLayout* RequestFormParts::Row(char const* name)
{
  return box(QBoxLayout::LeftToRight, name);
}

QLabel* RequestFormParts::Prompt(QWidget* page, char const* name)
{
  auto* const label = new QLabel(page);
  label->setObjectName(QString::fromLatin1(name));
  label->setMaximumHeight(20);
  return label;
}

// Both pointers are overwritten with new labels that belong to the page. They are still blank
// here; HeaderText and Header2Text supply the wording.
QBoxLayout* RequestFormParts::Headers(QWidget* page, QLabel*& header, QLabel*& header2)
{
  QBoxLayout* const layout = Column("layout9");
  header = new QLabel(page);
  header->setObjectName(QStringLiteral("mTextHeader"));
  header->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  header->setMinimumSize(525, 20);
  header->setMaximumHeight(40);
  layout->addWidget(header);
  header2 = new QLabel(page);
  header2->setObjectName(QStringLiteral("mTextHeader2"));
  header2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  header2->setWordWrap(true);
  header2->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(header2);
  return layout;
}

QComboBox* RequestFormParts::Choice(QWidget* page, char const* name)
{
  auto* const combo = new QComboBox(page);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(false);
  combo->setDuplicatesEnabled(false);
  return combo;
}

QLineEdit* RequestFormParts::NameField(QWidget* page)
{
  auto* const field = new QLineEdit(page);
  field->setObjectName(QStringLiteral("mProjectName"));
  field->setMinimumWidth(550);
  // The limit counts characters, not bytes. ProductRequestWizard turns the name into UTF-8, where
  // 80 characters of two bytes each make 160. Text set by code is cut to the limit as well.
  field->setMaxLength(80);
  return field;
}

QGroupBox* RequestFormParts::Placeholder(QWidget* page, char const* name, int minimumWidth, int minimumHeight)
{
  auto* const placeholder = new QGroupBox(page);
  placeholder->setObjectName(QString::fromLatin1(name));
  placeholder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  placeholder->setMinimumSize(minimumWidth, minimumHeight);
  placeholder->setFocusPolicy(Qt::NoFocus);
  return placeholder;
}

QBoxLayout* RequestFormParts::LabelAbove(char const* name, QLabel* label, QWidget* field)
{
  QBoxLayout* const layout = Column(name);
  layout->addWidget(label);
  layout->addWidget(field);
  return layout;
}

QBoxLayout* RequestFormParts::LabelOver(char const* name, QLabel* label, char const* innerName, QGroupBox* placeholder)
{
  QBoxLayout* const layout = Column(name);
  layout->addWidget(label);
  QBoxLayout* const inner = Row(innerName);
  inner->addWidget(placeholder);
  layout->addLayout(inner);
  return layout;
}

// The grid takes ownership of the item. Its vertical policy lets the row take up spare height,
// starting from a hint of 16 pixels.
void RequestFormParts::Spacer(QGridLayout* layout, int row)
{
  layout->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
}

// A namespace has no tr() of its own, so the context is spelled out. Translations are found by
// this context and the English text together; changing either one loses them.
QString RequestFormParts::HeaderText()
{
  return QCoreApplication::translate("RequestFormParts", "<h2><b>Enter project details...</b></h2>");
}

QString RequestFormParts::Header2Text()
{
  return QCoreApplication::translate("RequestFormParts",
                                     "Enter the following requested information.  This information will be used "
                                     "for the project's title and description.");
}

// Installs a layout on the placeholder, so call it once for each. The editor is a child of the
// placeholder and is deleted with it.
QtRichTextEditorPanel* RequestFormParts::Editor(QGroupBox* placeholder)
{
  auto* const layout = new QHBoxLayout(placeholder);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const editor = new QtRichTextEditorPanel(placeholder);
  layout->addWidget(editor);
  return editor;
}

bool RequestFormParts::IsEmpty(QtRichTextEditorPanel const* editor)
{
  // Markup does not count, as the plain text is examined. A text of one non-breaking space and a
  // line end becomes a blank and a line end, and trimmed() leaves nothing of it.
  QString text = editor->getTextField()->toPlainText();
  text.replace(QChar(0x00a0), QLatin1Char(' '));
  return text.trimmed().isEmpty();
}

// ProductRequestWizard calls this after the form's constructor has run: all five buttons must
// exist by then, as they are used without a check.
void RequestFormParts::SetButtonIcons(LegacyWizard& wizard)
{
  wizard.backButton()->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("back.png")));
  wizard.cancelButton()->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("cancel.png")));
  wizard.finishButton()->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")));
  wizard.helpButton()->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("help.png")));
  wizard.nextButton()->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("next.png")));
}

void RequestFormParts::ShowMissing(QWidget* wizard, QString const& message)
{
  ModalQuestion::Box(QMessageBox::Information, wizard,
                     QCoreApplication::translate("RequestFormParts", "Additional Information Required"), message);
}

void RequestFormParts::ShowError(QString const& message)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QCoreApplication::translate("RequestFormParts", "Error"), message);
}
