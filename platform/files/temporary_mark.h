#pragma once
// The mark in the name of every temporary file that a whole-file writer
// makes beside its target: ".<name>" + kTemporaryMark + six letters or
// digits ("cup.kivo" -> ".cup.kivo.kivo-writing-Ab12Cd"). Only the writers
// make such names, so a start may remove what a killed writer left without
// ever touching a file of the user. Plain C++: the scoring module's own
// writer uses it too.

namespace platform {

inline constexpr char kTemporaryMark[] = ".kivo-writing-";

}  // namespace platform
