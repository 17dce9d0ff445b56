/*
 * Defines the process-wide g_DbgLogMain; here every logging call and OpenLogFile ignore their
 * arguments and return -1, and CloseLogFile returns 0.
 */
#include "foundation/DbgLogMain.h"

NmDbg::CDbgLogMain g_DbgLogMain;

namespace NmDbg {

CDbgLogMain::CDbgLogMain() : m_CatInfo{}, m_pWriter(nullptr) {}
CDbgLogMain::~CDbgLogMain() {}

int CDbgLogMain::Log(int, int, int, const char*, const char*, ...) { return -1; }
int CDbgLogMain::LogText(int, int, int, const char*) { return -1; }
int CDbgLogMain::LogRaw(int, int, const char*, ...) { return -1; }
int CDbgLogMain::OpenLogFile(const char*) { return -1; }
int CDbgLogMain::CloseLogFile() { return 0; }

} // namespace NmDbg
