#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <memory>

class QTextLayout;

namespace veldora::ui {

// Word-wrapped plain text measured at many widths for the price of shaping it once.
//
// Shaping text into glyphs is the dear part of measuring it, and the toolkit's measure
// (QFontMetrics::boundingRect) shapes the whole text again for every width. This text is
// shaped once, then broken into lines by the toolkit's own line breaker for each width asked,
// and adds the lines up as that measure does, so the sizes are the same to the pixel.
// Texts the toolkit's measure treats in other ways (tabs, carriage returns, text variants)
// are measured by it; so is every text while `fits` says no.
class WrappedText {
 public:
  WrappedText(const QString& text, const QFont& font);
  ~WrappedText();
  WrappedText(const WrappedText&) = delete;
  WrappedText& operator=(const WrappedText&) = delete;

  // Whether `size` can measure this text; the others ask the toolkit.
  static bool fits(const QString& text);
  // The size of the text broken into lines at most `lineWidth` pixels wide (a line holding a
  // single longer word is wider), as QFontMetrics::boundingRect gives it with word wrap.
  QSize size(int lineWidth) const;

 private:
  std::unique_ptr<QTextLayout> layout_;
  qreal leading_ = 0;
};

}  // namespace veldora::ui
