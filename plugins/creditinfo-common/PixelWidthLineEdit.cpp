#include "plugins/creditinfo-common/PixelWidthLineEdit.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

namespace
{
void systemBeep()
{
  QApplication::beep();
}

PixelWidthLineEdit::Beeper gBeeper = systemBeep;
} // namespace

PixelWidthLineEdit::PixelWidthLineEdit(QWidget* parent, char const* name)
  : QLineEdit(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
}

void PixelWidthLineEdit::setMaxPixelWidth(int pixels)
{
  mMaxPixelWidth = pixels;
}

void PixelWidthLineEdit::setMeasuringFont(char const* family, int pointSize)
{
  mFontFamily = QString::fromUtf8(family ? family : "");
  mFontPointSize = pointSize;
}

void PixelWidthLineEdit::setWarnOnly(bool warnOnly)
{
  mWarnOnly = warnOnly;
}

int PixelWidthLineEdit::textPixelWidth() const
{
  // A size not set yet measures at the default size rather than asking for an impossible font.
  QFont const font(mFontFamily, mFontPointSize > 0 ? mFontPointSize : -1, -1, false);
  return QFontMetrics(font).horizontalAdvance(text());
}

void PixelWidthLineEdit::SetBeeper(Beeper beeper)
{
  gBeeper = beeper ? beeper : systemBeep;
}

void PixelWidthLineEdit::keyPressEvent(QKeyEvent* event)
{
  QString const before = text();
  QLineEdit::keyPressEvent(event);
  if (text() == before || textPixelWidth() <= mMaxPixelWidth)
    return;
  gBeeper();
  // Putting the old text back also undoes what the key did to the cursor and the selection.
  if (!mWarnOnly)
    setText(before);
}
