// Tests that run under each form of the vector text scans: the processor's choice is put back
// after each, and a form the processor lacks is skipped.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/text/VectorForm.h"

namespace testing_support {

inline auto AllVectorForms() {
  return testing::Values(text::VectorForm::kScalar, text::VectorForm::kVector,
                         text::VectorForm::kWideVector);
}

inline std::string VectorFormName(const testing::TestParamInfo<text::VectorForm>& info) {
  switch (info.param) {
    case text::VectorForm::kScalar:
      return "Scalar";
    case text::VectorForm::kVector:
      return "Vector";
    case text::VectorForm::kWideVector:
      return "WideVector";
  }
  return "Unknown";
}

// For a fixture's SetUp (then GTEST_SKIP when it answers false) and TearDown.
inline bool ChooseVectorForm(text::VectorForm form) {
  if (!text::ProcessorHas(form)) return false;
  text::ChooseVectorFormForTesting(form);
  return true;
}
inline void RestoreVectorForm() {
  text::ChooseVectorFormByProcessor();
}

}  // namespace testing_support
