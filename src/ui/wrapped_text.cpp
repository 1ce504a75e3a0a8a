#include "ui/wrapped_text.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <cmath>

namespace veldora::ui {

WrappedText::WrappedText(const QString& text, const QFont& font)
    : layout_(
          std::make_unique<QTextLayout>(QString(text).replace(u'\n', QChar::LineSeparator), font)),
      leading_(QFontMetricsF(font).leading()) {
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout_->setTextOption(option);
  layout_->setCacheEnabled(true);
  // The layout stays open: clearing its lines keeps the shaped glyphs, where beginning a new
  // layout would shape the text again.
  layout_->beginLayout();
}

WrappedText::~WrappedText() {
  layout_->endLayout();
}

// The toolkit's measure turns tabs and carriage returns into other characters first, and
// measures the variants of a text one by one.
bool WrappedText::fits(const QString& text) {
  return !text.isEmpty() && !text.contains(u'\t') && !text.contains(u'\r') &&
         !text.contains(QChar(0x9c));
}

// Lines are added up as the toolkit's measure does: each starts a leading below the one
// before, on a whole pixel.
QSize WrappedText::size(int lineWidth) const {
  layout_->clearLayout();
  qreal height = -leading_;
  qreal width = 0;
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    line.setLineWidth(qMax(0, lineWidth));
    height = std::ceil(height + leading_) + line.ascent() + line.descent();
    width = qMax(width, line.naturalTextWidth());
  }
  return QRectF(0, 0, width, height).toAlignedRect().size();
}

}  // namespace veldora::ui
