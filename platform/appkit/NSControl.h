// Native views behind the framework's controls: a control view with its cell, a plain view, and
// the progress indicator, which has no cell and takes its control size itself. All of them are
// views of the responder chain (Responder.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/appkit/Responder.h"

namespace appkit {

// Cocoa's control sizes.
enum NSControlSize : int64_t {
  NSControlSizeRegular = 0,
  NSControlSizeSmall = 1,
  NSControlSizeMini = 2,
  NSControlSizeLarge = 3,
};

// The cell that draws a control; it carries the control size (controlSize, setControlSize:).
class NSCell : public Object {
 public:
  explicit NSCell(std::string className);
  std::string ClassName() const override { return className_; }
  int64_t controlSize = NSControlSizeRegular;

 private:
  std::string className_;
};

// A control's view: NSButton, NSPopUpButton, NSTextField, ... by class name. `cell` answers its
// cell; the view's own controlSize and setControlSize: go to the cell, as Cocoa's do.
class NSControl : public NSView {
 public:
  NSControl(std::string className, std::string cellClassName);
  std::string ClassName() const override { return className_; }
  const std::shared_ptr<NSCell>& Cell() const { return cell_; }

 private:
  std::string className_;
  std::shared_ptr<NSCell> cell_;
};

// A view without a cell: NSBox, a custom drawn view.
class NSPlainView : public NSView {
 public:
  explicit NSPlainView(std::string className) : className_(std::move(className)) {}
  std::string ClassName() const override { return className_; }

 private:
  std::string className_;
};

// NSProgressIndicator: no cell; the control size is its own.
class NSProgressIndicator : public NSView {
 public:
  NSProgressIndicator();
  std::string ClassName() const override { return "NSProgressIndicator"; }
  int64_t controlSize = NSControlSizeRegular;
};

// The control size a view (or, for a control, its cell) has now; -1 for a view without one.
int64_t ControlSizeOf(const Id& view);

}  // namespace appkit
