#pragma once
// Marks an engine library's entry function: C linkage and visible although the engines are built
// with hidden symbols. Each engine defines exactly one, for example
//     PARLA_ENGINE_EXPORT const SAudioDllIntf* AudioGetIntf(void) { return &s_Intf; }

#define PARLA_ENGINE_EXPORT extern "C" __attribute__((visibility("default")))
