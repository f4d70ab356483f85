/*
 * Picks the form the text scans take: the wide form if the processor has it, else the 16-byte
 * form, else the plain loop. The pick lives in one function-local static, set on first use, which
 * ChosenVectorForm reads and the test hooks overwrite until ChooseVectorFormByProcessor asks the
 * processor again.
 */
#include "platform/text/VectorForm.h"

#include <initializer_list>

namespace text {

namespace {

VectorForm ProcessorForm() {
  for (VectorForm form : {VectorForm::kWideVector, VectorForm::kVector})
    if (ProcessorHas(form)) return form;
  return VectorForm::kScalar;
}

// Answers a reference so that the two hooks below assign to the same static that ChosenVectorForm
// reads.
VectorForm& Chosen() {
  static VectorForm form = ProcessorForm();
  return form;
}

}  // namespace

bool ProcessorHas(VectorForm form) {
  switch (form) {
    case VectorForm::kScalar:
      return true;
#if defined(__x86_64__) || defined(__i386__)
    case VectorForm::kVector:
      return __builtin_cpu_supports("sse2");
    case VectorForm::kWideVector:
      return __builtin_cpu_supports("avx2");
#elif defined(__aarch64__)
    case VectorForm::kVector:
      return true;  // Advanced SIMD is part of the architecture
    case VectorForm::kWideVector:
      return false;
#else
    case VectorForm::kVector:
    case VectorForm::kWideVector:
      return false;
#endif
  }
  return false;
}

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
