// Native views behind the framework's controls: a control view with its cell, and the progress
// indicator, which has no cell and takes its control size itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/appkit/Runtime.h"

namespace appkit {

// Cocoa's control sizes.
enum NSControlSize : int64_t {
  NSControlSizeRegular = 0,
  NSControlSizeSmall = 1,
  NSControlSizeMini = 2,
  NSControlSizeLarge = 3,
};

// The cell that draws a control; it carries the control size.
class NSCell : public Object {
 public:
  std::string ClassName() const override { return className_; }
  explicit NSCell(std::string className) : className_(std::move(className)) {}
  Id Perform(const std::string& selector, const std::vector<Arg>& args) override;
  int64_t controlSize = NSControlSizeRegular;

 private:
  std::string className_;
};

// A control's view: NSButton, NSPopUpButton, NSTextField, NSBox, ... by class name. `cell`
// answers its cell; the view's own `setControlSize:` and `controlSize` go to the cell, as Cocoa
// does.
class NSControl : public Object {
 public:
  explicit NSControl(std::string className, std::string cellClassName);
  std::string ClassName() const override { return className_; }
  Id Perform(const std::string& selector, const std::vector<Arg>& args) override;
  const std::shared_ptr<NSCell>& Cell() const { return cell_; }

 private:
  std::string className_;
  std::shared_ptr<NSCell> cell_;
};

// A plain view that holds other views (a group box's content, a custom drawn control).
class NSPlainView : public Object {
 public:
  explicit NSPlainView(std::string className) : className_(std::move(className)) {}
  std::string ClassName() const override { return className_; }

 private:
  std::string className_;
};

// NSProgressIndicator: no cell; the control size is its own.
class NSProgressIndicator : public Object {
 public:
  std::string ClassName() const override { return "NSProgressIndicator"; }
  Id Perform(const std::string& selector, const std::vector<Arg>& args) override;
  int64_t controlSize = NSControlSizeRegular;
};

// The control size a view (or, for a control, its cell) has now; -1 for a view without one.
int64_t ControlSizeOf(const Id& view);

}  // namespace appkit
