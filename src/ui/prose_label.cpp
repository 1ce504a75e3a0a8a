#include "ui/prose_label.h"

namespace veldora::ui {

ProseLabel::ProseLabel(const QString& text) : QLabel(text) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
}

void ProseLabel::forgetIfChanged() const {
  if (text_ == text() && font_ == font() && margins_ == contentsMargins() && indent_ == indent() &&
      margin_ == margin()) {
    return;
  }
  text_ = text();
  font_ = font();
  margins_ = contentsMargins();
  indent_ = indent();
  margin_ = margin();
  answers_.fill({});
}

int ProseLabel::heightForWidth(int width) const {
  forgetIfChanged();
  for (const Answer& answer : answers_) {
    if (answer.Width == width) {
      return answer.Height;
    }
  }
  const int height = QLabel::heightForWidth(width);
  answers_[next_] = {width, height};
  next_ = (next_ + 1) % answers_.size();
  return height;
}

QLabel* Prose(const QString& text) {
  return new ProseLabel(text);
}

}  // namespace veldora::ui
