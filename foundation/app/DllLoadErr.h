#pragma once
// Failures of loading an engine library, reported by the engine wrappers.

enum EnDllLoadErr {
    kDllLoadErr_LoadDll = 0x10100001, // the library cannot be loaded
    kDllLoadErr_Version = 0x10100002, // the library answers the wrong interface version
    kDllLoadErr_GetIntf = 0x10100003, // the library lacks its entry function
};
