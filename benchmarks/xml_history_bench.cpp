// Loading and saving a history-sized XML file through the document layer, against TinyXML's
// own file functions on the same file. The layer reads through Qt and saves whole through a
// synced temporary file, so the save ratio shows what the safe replacement costs.
#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <tinyxml.h>

namespace {

const int kDialogues = 3000;

// A history of kDialogues dialogues in the material model's layout.
std::unique_ptr<NmXml::IXmlDocument> MakeHistory()
{
    std::unique_ptr<NmXml::IXmlDocument> doc(NmXml::CreateXmlDocument());
    doc->AddDeclaration();
    doc->NewChildElement("Ver")->SetInt(1);
    NmXml::IXmlElement* hdr = doc->NewChildElement("Hdr");
    for (const char* mode : {"Extn", "Listen", "Imit", "Modify"}) {
        NmXml::IXmlElement* m = hdr->NewChildElement(mode);
        for (const char* field : {"FrstTime", "LastTime", "TotalDurS", "LastPos"})
            m->NewChildElement(field)->SetInt(1700000000);
    }
    NmXml::IXmlElement* set = doc->NewChildElement("DilgSet");
    set->NewChildElement("DilgCount")->SetInt(kDialogues);
    for (int i = 0; i < kDialogues; ++i) {
        NmXml::IXmlElement* dlg = set->NewChildElement("Dlg");
        for (const char* mark : {"Im", "Ls", "Pr", "Vo", "Wr"})
            dlg->NewChildElement(mark)->SetInt(i % 6);
        dlg->NewChildElement("Cmnt")->SetText("");
        dlg->NewChildElement("Wrd")->SetText("");
    }
    return doc;
}

struct SFixture {
    SFixture()
    {
        path = QFile::encodeName(dir.filePath("hist.mha")).toStdString();
        MakeHistory()->SaveFile(path.c_str());
    }
    QTemporaryDir dir;
    std::string path;
};

SFixture& Fixture()
{
    static SFixture fixture;
    return fixture;
}

void BM_HistoryLoad_Layer(benchmark::State& state)
{
    const std::string& path = Fixture().path;
    for (auto _ : state) {
        std::unique_ptr<NmXml::IXmlDocument> doc(NmXml::CreateXmlDocument());
        benchmark::DoNotOptimize(doc->LoadFile(path.c_str()));
    }
}
BENCHMARK(BM_HistoryLoad_Layer)->Unit(benchmark::kMillisecond);

void BM_HistoryLoad_TinyXmlReference(benchmark::State& state)
{
    const std::string& path = Fixture().path;
    for (auto _ : state) {
        TiXmlDocument doc;
        benchmark::DoNotOptimize(doc.LoadFile(path.c_str()));
    }
}
BENCHMARK(BM_HistoryLoad_TinyXmlReference)->Unit(benchmark::kMillisecond);

void BM_HistorySave_Layer(benchmark::State& state)
{
    auto doc = MakeHistory();
    const std::string path = Fixture().path + ".layer";
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->SaveFile(path.c_str()));
}
BENCHMARK(BM_HistorySave_Layer)->Unit(benchmark::kMillisecond);

void BM_HistorySave_TinyXmlReference(benchmark::State& state)
{
    TiXmlDocument doc;
    doc.LoadFile(Fixture().path.c_str());
    const std::string path = Fixture().path + ".tinyxml";
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.SaveFile(path.c_str()));
}
BENCHMARK(BM_HistorySave_TinyXmlReference)->Unit(benchmark::kMillisecond);

// The printing part of the layer's save alone, without the file.
void BM_HistoryPrint_Layer(benchmark::State& state)
{
    TiXmlDocument doc;
    doc.LoadFile(Fixture().path.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(NmXml::PrintXmlDocument(doc));
}
BENCHMARK(BM_HistoryPrint_Layer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
