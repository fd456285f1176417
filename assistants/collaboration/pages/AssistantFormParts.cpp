#include "assistants/collaboration/pages/AssistantFormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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

QFont measuredFont(QFont font)
{
  font.setPixelSize(11);
  return font;
}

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
  lineInner->addStretch(1);
  line->addLayout(lineInner);
  column->addLayout(line);
  row->addLayout(column);
}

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

void warnNotImplemented(char const* form, char const* slot)
{
  qWarning("%s::%s(): Not implemented yet", form, slot);
}
