#include "controls/QtListViewCombo.h"

#include "controls/QtPopListView.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidgetItemIterator>

namespace
{
// The arrow of the button: a black triangle pointing down, 9 by 5 pixels.
QIcon comboArrow()
{
  QImage arrow(9, 5, QImage::Format_ARGB32);
  arrow.fill(Qt::transparent);
  for (int row = 0; row < 5; ++row)
    for (int x = row; x < 9 - row; ++x)
      arrow.setPixel(x, row, qRgba(0, 0, 0, 255));
  return QIcon(QPixmap::fromImage(arrow));
}

QString comboShownPath(char const* path)
{
  return QString::fromUtf8(path).replace(QLatin1Char('~'), QLatin1Char('/'));
}
} // namespace

QtListViewCombo::QtListViewCombo(QWidget* parent, char const* name)
  : QFrame(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setLineWidth(2);
  setMidLineWidth(0);

  mFrameLayout = new QHBoxLayout(this);
  mFrameLayout->setObjectName(QStringLiteral("mFrameLayout"));
  mFrameLayout->setContentsMargins(2, 2, 2, 2);
  mFrameLayout->setSpacing(1);

  mLineEdit = new QtListViewComboLineEdit(this, "mLineEdit");
  mLineEdit->setMinimumSize(0, 19);
  mLineEdit->setFrame(false);
  mLineEdit->setDragEnabled(false);
  mLineEdit->setReadOnly(true);
  // A right press is the owner's to answer (sRightMouseClicked), not the field's own menu.
  mLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
  mFrameLayout->addWidget(mLineEdit);

  mButton = new QPushButton(this);
  mButton->setObjectName(QStringLiteral("mButton"));
  mButton->setMaximumSize(18, 19);
  mButton->setText(QString());
  mButton->setIcon(comboArrow());
  mButton->setToolTip(tr("Show the list"));
  mButton->setIconSize(QSize(9, 5));
  mFrameLayout->addWidget(mButton);
  connect(mButton, &QPushButton::pressed, this, &QtListViewCombo::buttonClicked);

  mList1 = new QtPopListView(this, "mList1", Qt::Popup);
  mList1->hide();
}

QtListViewCombo::~QtListViewCombo() = default;

QLineEdit* QtListViewCombo::getLineEdit() const
{
  return mLineEdit;
}

LegacyListView* QtListViewCombo::getListView() const
{
  return mList1;
}

void QtListViewCombo::setPath(char const* path)
{
  mLineEdit->setText(comboShownPath(path));
  mList1->selectItem(path);
}

QString QtListViewCombo::getPath() const
{
  return mLineEdit->text().replace(QLatin1Char('/'), QLatin1Char('~'));
}

void QtListViewCombo::setResultedPath(char const* path)
{
  setPath(path);
  emit sPathChanged();
}

bool QtListViewCombo::doesPathExist(char const* path) const
{
  QString const wanted = QString::fromUtf8(path);
  for (QTreeWidgetItemIterator it(mList1); *it; ++it)
    if (auto* item = dynamic_cast<LegacyListViewItem*>(*it); item && mList1->getPathForItem(item) == wanted)
      return true;
  return false;
}

void QtListViewCombo::buttonClicked()
{
  if (!mList1)
    return;
  QPointer<QtListViewCombo> const guard(this);
  emit sLoadFolders();
  if (!guard)
    return;
  // Right below the combo, as wide as it.
  QPoint const corner = rect().bottomLeft();
  QPoint const at = mapToGlobal(corner);
  mList1->show(mButton, getPath().toUtf8().constData(), at.x(), at.y(), width());
}

void QtListViewCombo::rightMouseClicked()
{
  emit sRightMouseClicked();
}

// ---- The field ----

QtListViewComboLineEdit::QtListViewComboLineEdit(QWidget* parent, char const* name)
  : QLineEdit(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
}

QtListViewComboLineEdit::~QtListViewComboLineEdit() = default;

void QtListViewComboLineEdit::mousePressEvent(QMouseEvent* iEvent)
{
  auto* const combo = qobject_cast<QtListViewCombo*>(parentWidget());
  if (combo && iEvent->button() == Qt::LeftButton)
    combo->buttonClicked();
  else if (combo && iEvent->button() == Qt::RightButton)
    combo->rightMouseClicked();
  iEvent->accept();
}
