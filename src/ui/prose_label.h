#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>
#include <array>

namespace veldora::ui {

// A plain-text label that wraps at word boundaries, for prose. While a window is shown or
// resized the layouts ask a wrapped label for its height at a width many times over, and the
// toolkit lays the whole text out for every answer; this label keeps its last few answers for
// as long as its text, font and margins stay as they were.
class ProseLabel final : public QLabel {
 public:
  explicit ProseLabel(const QString& text = QString());

  int heightForWidth(int width) const override;

 private:
  struct Answer {
    int Width = -1;
    int Height = 0;
  };
  // Empties the answers when what they depend on has changed since they were given.
  void forgetIfChanged() const;

  mutable std::array<Answer, 4> answers_{};
  mutable std::size_t next_ = 0;
  mutable QString text_;
  mutable QFont font_;
  mutable QMargins margins_;
  mutable int indent_ = -1;
  mutable int margin_ = 0;
};

// A new ProseLabel showing `text`.
QLabel* Prose(const QString& text);

}  // namespace veldora::ui
