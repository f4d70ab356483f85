// Which form the text scans take: a plain loop over the bytes, or blocks of bytes on the
// processor's vector unit. Every vector scan has a plain twin that answers alike; tests make
// the scans take each form in turn.
#pragma once

namespace text {

enum class VectorForm {
  kScalar,
  kVector,      // blocks of 16 bytes: SSE2 on x86-64, Advanced SIMD on ARM64
  kWideVector,  // blocks of 32 bytes where the scan has them (AVX2); otherwise as kVector
};

// Whether this processor can run the form.
bool ProcessorHas(VectorForm form);

// The widest form the processor has, unless a test has chosen.
VectorForm ChosenVectorForm();
void ChooseVectorFormForTesting(VectorForm form);
void ChooseVectorFormByProcessor();

}  // namespace text
