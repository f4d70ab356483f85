// Which form the text scans take: a plain loop over the bytes, or blocks of bytes on the
// processor's vector unit. Every vector scan has a plain twin that answers alike; tests make
// the scans take each form in turn.
#pragma once

namespace text {

enum class VectorForm { kScalar, kVector };

// The processor's choice unless a test has chosen.
VectorForm ChosenVectorForm();
void ChooseVectorFormForTesting(VectorForm form);
void ChooseVectorFormByProcessor();

}  // namespace text
