#include "platform/text/VectorForm.h"

namespace text {

namespace {

VectorForm ProcessorForm() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("sse2") ? VectorForm::kVector : VectorForm::kScalar;
#elif defined(__aarch64__)
  return VectorForm::kVector;  // Advanced SIMD is part of the architecture
#else
  return VectorForm::kScalar;
#endif
}

VectorForm& Chosen() {
  static VectorForm form = ProcessorForm();
  return form;
}

}  // namespace

VectorForm ChosenVectorForm() {
  return Chosen();
}

void ChooseVectorFormForTesting(VectorForm form) {
  Chosen() = form;
}

void ChooseVectorFormByProcessor() {
  Chosen() = ProcessorForm();
}

}  // namespace text
