#pragma once
// What the text and VobSub converters share: the output folder and audio extension, the creation
// object of the material in progress, the failure path, the reading of a loader's item times and
// the warnings of the last make call.
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlmake/sub2mtrl/ISubToMtrl.h"
#include "mtrlmake/sub2mtrl/SubItemAlign.h"
#include "mtrlmake/sub2mtrl/SubItemTypes.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace NmMtrlMake {

class CSubToMtrlBase : public ISubToMtrl {
public:
    int SetOutDir(const QString& aOutDir) override;
    int SetAudioExt(const QString& aAudioExt) override;
    QStringList Warnings() const override { return m_Warnings; }
    void SetErrorBoxes(bool aShow) override { m_bErrorBoxes = aShow; }

protected:
    // aLogFunc names the make call in the debug log.
    explicit CSubToMtrlBase(const char* aLogFunc) : m_LogFunc(aLogFunc) {}

    // Drops the material in progress and the warnings; the converters clear their own items too.
    void Clear();
    // Sets *aError to the text naming aFile (where given: the file the failure is about), logs
    // the failure and drops the material in progress. -1.
    int Fail(QString* aError, const QString& aText, const QString& aFile, const char* aFormat,
             const char* aArg = nullptr);
    // A failed save of the material file aBase + ".mf2" with the material model's code: its
    // text, which names the file. -1.
    int FailSave(QString* aError, int aCode, const QString& aBase, const char* aLog);
    // The material file a make call writes.
    QString MtrlFile(const QString& aMtrlName) const;

    // The loader's item times in time order, which the material's time lookups need. An item
    // that ends where it begins shows nothing: it is left out and counted in *aSkipped.
    template <class TLoader>
    static std::vector<SSubItemTime> LoadItemTimes(TLoader* aLoader, int* aSkipped)
    {
        std::vector<SSubItemTime> items;
        const int count = aLoader->GetItemCount();
        for (int i = 0; i < count; ++i) {
            SSubItemTime item{aLoader->GetItemBeginMs(i), aLoader->GetItemEndMs(i), i};
            if (item.mEndMs > item.mBeginMs)
                items.push_back(item);
            else
                ++*aSkipped;
        }
        SortItemsByBegin(items);
        return items;
    }

    const char* m_LogFunc;
    bool m_bErrorBoxes = true;
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> m_pMtrlInfoCreate;
    NmMtrlInfo::IMtrlInfoCreateFixed* m_pMtrlInfoCreateFixed = nullptr;
    QStringList m_Warnings;
    QString m_OutDir;
    QString m_AudioExt;
};

} // namespace NmMtrlMake
