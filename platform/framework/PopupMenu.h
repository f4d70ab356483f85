// A pop-up menu: a list of rows of which one is chosen. Its Change event is raised whenever the
// chosen row changes, by the user or by code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Control.h"

namespace framework {

class PopupMenu : public Control {
 public:
  using Control::Control;

  // Replaces the rows with those of a text whose rows are separated by CR.
  void SetInitialValue(const std::string& rows);
  void AddRow(const std::string& row) { rows_.push_back(row); }
  int64_t ListCount() const { return static_cast<int64_t>(rows_.size()); }
  // The text of a row; empty outside the rows.
  std::string List(int64_t row) const;
  // The chosen row, -1 for none.
  int64_t ListIndex() const { return listIndex_; }
  // Chooses a row; an index outside the rows chooses none. A change raises Change.
  void SetListIndex(int64_t row);
  // The chosen row's text.
  std::string Text() const { return List(listIndex_); }

  std::function<void(PopupMenu&)> Change;

  // The user opens the pop-up and picks a row.
  void Pick(int64_t row);

  bool AcceptsFocus() const override { return true; }
  desk::ControlLook Look() const override;

 protected:
  appkit::Id MakeNativeView() const override;
  std::string Kind() const override { return "PopupMenu"; }

 private:
  std::vector<std::string> rows_;
  int64_t listIndex_ = -1;
};

}  // namespace framework
