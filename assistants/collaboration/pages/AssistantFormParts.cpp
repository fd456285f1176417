/*
 * Builds the widgets and layouts that assistant pages have in common. A page starts with
 * makeWizardPage, which yields the grid; addWizardPageHeader then takes row 0 and
 * addDescriptionFields the rows below it, while addOverview fills a grid from row 0 by itself.
 * Labels and buttons are children of the page passed in, and pointers to them go back through
 * reference parameters or small structs, so the form can keep them as its own members. No text is
 * set here: the labels, fields and buttons stay without words until the form supplies them.
 */
#include "assistants/collaboration/pages/AssistantFormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{

void nameLayout(QLayout* layout, char const* name)
{
  if (name)
    layout->setObjectName(QString::fromUtf8(name));
}

QLabel* fixedLabel(QWidget* parent, char const* name, QSize size)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setFixedSize(size);
  return label;
}

} // namespace

// The font comes in by value, so the widget's own font changes only when the result is set on it.
// Family and weight are kept; a pixel size replaces a point size, which would grow with the
// screen's resolution and overflow the fixed labels.
QFont measuredFont(QFont font)
{
  font.setPixelSize(11);
  return font;
}

// The layouts nest as row, column, line, lineInner. The labels belong to the parent at once, but
// the row has no parent layout yet: the caller has to add it to one, as addWizardPageHeader does,
// or the labels are never arranged.
AssistantPageHeader::AssistantPageHeader(QWidget* parent, AssistantPageHeaderNames const& names,
                                         QString const& pictureName, QString const& infoPictureName)
{
  picture = fixedLabel(parent, names.picture, QSize(50, 60));
  picture->setPixmap(QtMIMEfactory::GetPixmap(pictureName));
  heading = fixedLabel(parent, names.heading, QSize(460, 30));
  infoPicture = fixedLabel(parent, names.infoPicture, QSize(25, 30));
  infoPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (!infoPictureName.isEmpty())
    infoPicture->setPixmap(QtMIMEfactory::GetPixmap(infoPictureName));
  subHeading = fixedLabel(parent, names.subHeading, QSize(370, 30));
  subHeading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  subHeading->setWordWrap(true);
  // The fixed sizes hold their texts at the 11-pixel font that they were measured with.
  for (QLabel* label : {heading, subHeading})
    label->setFont(measuredFont(label->font()));

  row = new QHBoxLayout();
  nameLayout(row, names.row);
  row->setSpacing(6);
  row->addWidget(picture);
  row->addSpacing(40);
  auto* const column = new QVBoxLayout();
  nameLayout(column, names.column);
  column->setSpacing(6);
  column->addWidget(heading);
  auto* const line = new QHBoxLayout();
  nameLayout(line, names.line);
  line->setSpacing(6);
  auto* const lineInner = new QHBoxLayout();
  nameLayout(lineInner, names.lineInner);
  lineInner->setSpacing(6);
  lineInner->addWidget(infoPicture);
  lineInner->addWidget(subHeading);
  // The stretch takes the width left over, which keeps the two fixed labels together at the left
  // instead of spread along the line.
  lineInner->addStretch(1);
  line->addLayout(lineInner);
  column->addLayout(line);
  row->addLayout(column);
}

// The box is given no layout here. Whoever fills it has to add one, or place the content by hand.
QGroupBox* makePlaceholderBox(QWidget* parent, char const* name, QSize minimum, QSizePolicy policy)
{
  auto* const box = new QGroupBox(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setMinimumSize(minimum);
  box->setSizePolicy(policy);
  return box;
}

QLabel* makePictureLabel(QWidget* parent, char const* name, QString const& picture)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setPixmap(QtMIMEfactory::GetPixmap(picture));
  return label;
}

QPushButton* makeIconButton(QWidget* parent, char const* name, QString const& picture)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setIcon(QtMIMEfactory::GetPixmap(picture));
  return button;
}

ParticipantButtons makeParticipantButtons(QWidget* parent, QBoxLayout* layout, QString const& removePicture)
{
  // The initializers follow the field order of ParticipantButtons. The three fields have the same
  // type, so swapping two lines would still compile and quietly exchange the buttons.
  ParticipantButtons const buttons{
      makeIconButton(parent, "mSelectParticipantButton", QStringLiteral("contact.png")),
      makeIconButton(parent, "mRemoveParticipantButton", removePicture),
      makeIconButton(parent, "mCreateNewParticipantButton", QStringLiteral("newContact.png")),
  };
  for (QPushButton* button : {buttons.select, buttons.remove, buttons.create}) {
    button->setFixedSize(160, 25);
    layout->addWidget(button);
  }
  return buttons;
}

// Both arguments are printed with %s and must be non-null, zero-ended strings. The call only logs
// and returns, so a slot that uses it as its body carries on normally.
void warnNotImplemented(char const* form, char const* slot)
{
  qWarning("%s::%s(): Not implemented yet", form, slot);
}

// The item has no owner until it is added to a layout, which then deletes it. The 20 x 20 is a
// size hint; the Expanding policy is vertical only.
QSpacerItem* makeVerticalSpace()
{
  return new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// Constructing the grid with the page installs it as the page's layout, so a second layout cannot
// be set on the same page. The caller's pointer is written through the reference: the name "page2"
// gives a grid called "page2Layout".
QWidget* makeWizardPage(QWidget* wizard, char const* name, QGridLayout*& layout)
{
  auto* const page = new QWidget(wizard);
  page->setObjectName(QString::fromLatin1(name));
  layout = new QGridLayout(page);
  layout->setObjectName(QString::fromLatin1(name) + QStringLiteral("Layout"));
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  return page;
}

void addWizardPageHeader(QWidget* page, QGridLayout* layout, int columns, AssistantPageHeaderNames const& names,
                         char const* picture, AssistantPageHeaderLabels labels)
{
  // The header object is a local that merely carries pointers. The labels live on as children of
  // the page, and the row passes to the grid in the last statement.
  AssistantPageHeader const header(page, names, QString::fromLatin1(picture), QStringLiteral("about.png"));
  // The struct arrives by value, but its fields are references, so these assignments reach the
  // form's own pointers.
  labels.picture = header.picture;
  labels.heading = header.heading;
  labels.infoPicture = header.infoPicture;
  labels.subHeading = header.subHeading;
  layout->addLayout(header.row, 0, 0, 1, columns);
}

void addOverview(QWidget* page, QGridLayout* layout, char const* const headingNames[2], char const* picture,
                 QLabel*& headingPicture, QLabel*& heading, std::initializer_list<OverviewStep> steps)
{
  auto* const headingRow = new QHBoxLayout();
  headingRow->setSpacing(6);
  headingPicture = makePictureLabel(page, headingNames[0], QString::fromLatin1(picture));
  headingPicture->setFixedSize(50, 60);
  headingPicture->setAlignment(Qt::AlignVCenter);
  headingRow->addWidget(headingPicture);
  heading = new QLabel(page);
  heading->setObjectName(QString::fromLatin1(headingNames[1]));
  heading->setMinimumSize(300, 30);
  heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  headingRow->addWidget(heading);
  layout->addLayout(headingRow, 0, 0);
  // Row 0 holds the heading, so three steps take rows 1 to 3 and the space goes into row 4. With
  // an empty list the space lands in row 1.
  int row = 1;
  for (OverviewStep const& step : steps) {
    auto* const stepRow = new QHBoxLayout();
    stepRow->setSpacing(6);
    // The step is const, yet its picture and text fields are references, so what they refer to can
    // still be assigned.
    step.picture = makePictureLabel(page, step.pictureName, QString::fromLatin1(step.image));
    step.picture->setFixedSize(50, 50);
    stepRow->addWidget(step.picture);
    step.text = new QLabel(page);
    step.text->setObjectName(QString::fromLatin1(step.textName));
    step.text->setFixedSize(470, 50);
    // Rich text wraps in Qt 3's labels.
    step.text->setWordWrap(true);
    stepRow->addWidget(step.text);
    stepRow->addStretch(1);
    layout->addLayout(stepRow, row++, 0);
  }
  layout->addItem(makeVerticalSpace(), row, 0);
}

// Rows start at 1 because row 0 is left to the page header. The caller chooses just the vertical
// policy of the placeholder; horizontally it expands.
void addDescriptionFields(QWidget* page, QGridLayout* layout, QSizePolicy::Policy placeholderHeight,
                          QLabel*& nameLabel, QLineEdit*& name, QLabel*& descriptionLabel, QGroupBox*& placeholder)
{
  nameLabel = new QLabel(page);
  nameLabel->setObjectName("textLabel1");
  nameLabel->setMaximumHeight(20);
  layout->addWidget(nameLabel, 1, 0);
  name = new QLineEdit(page);
  name->setObjectName("mSummary");
  name->setMinimumWidth(580);
  layout->addWidget(name, 2, 0);
  descriptionLabel = new QLabel(page);
  descriptionLabel->setObjectName("textLabel2");
  descriptionLabel->setMaximumHeight(38);
  layout->addWidget(descriptionLabel, 3, 0);
  placeholder = makePlaceholderBox(page, "mProjectDescriptionPlaceholder", QSize(580, 200),
                                   QSizePolicy(QSizePolicy::Expanding, placeholderHeight));
  // A plain group box takes no focus by default and the Tab order would pass over it.
  placeholder->setFocusPolicy(Qt::TabFocus);
  layout->addWidget(placeholder, 4, 0);
}
