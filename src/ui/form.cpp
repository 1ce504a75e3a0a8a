#include "ui/form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/widgets.h"

namespace veldora::ui {

QWidget* formRows(std::initializer_list<std::pair<QString, QWidget*>> rows) {
  auto* form = new QWidget;
  auto* grid = new QGridLayout(form);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(kPadding);
  grid->setColumnStretch(2, 1);
  int at = 0;
  for (const auto& [label, field] : rows) {
    grid->addWidget(unitLabel(label), at, 0, Qt::AlignTop);
    grid->addWidget(field, at, 1, Qt::AlignLeft | Qt::AlignTop);
    ++at;
  }
  return form;
}

QWidget* inRow(std::initializer_list<QWidget*> widgets) {
  auto* line = new QWidget;
  auto* box = new QHBoxLayout(line);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(kPadding);
  for (QWidget* widget : widgets) {
    box->addWidget(widget, 0, Qt::AlignTop);
  }
  box->addStretch(1);
  return line;
}

QLabel* unitLabel(const QString& text) {
  return lineUp(Label(text));
}

QWidget* inColumn(std::initializer_list<QWidget*> widgets) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kPadding);
  for (QWidget* widget : widgets) {
    if (widget != nullptr) {
      layout->addWidget(widget);
    }
  }
  return box;
}

}  // namespace veldora::ui
