#pragma once
// The modal dialog in which the learner exports the dialogues of the open material whose
// difficulty lies in a chosen range into one MP3 file in the "output" folder.
#include <QDialog>
#include <QString>

#include <memory>

#include "study/exportmp3/ExptMp3Setting.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmSoundExportMp3 {

class CExptMp3SnglMtrlV2;

class TExportMp3SingleMtrl : public QDialog {
    Q_OBJECT

public:
    explicit TExportMp3SingleMtrl(QWidget* aParent = nullptr,
                                  Qt::WindowFlags aFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    ~TExportMp3SingleMtrl() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrl);
    // aRecord's first field is replaced by aMarkType; the rest sets the choices.
    int SetSetting(int aMarkType, const SExptMp3Setting& aRecord);

    QString GetOutputPath() const { return m_OutputPath; }

    // The output file's name for a material's audio file: its name without folder and
    // extension, "_", the relation's letters, the number; aIndex >= 0 adds "_" aIndex. Always
    // one file name that fits the file system, whatever the audio file is called.
    static QString MakeOutputName(const QString& aAudioPath, int aRltn, const QString& aNumText, int aIndex);

public slots:
    void reject() override;

private slots:
    void mBttnStop_clicked();
    void mBttnStart_clicked();
    void mProgressTimer_Tick();
    void mLabelOutDir_clicked(const QString& aLink);
    void mCombos_currentIndexChanged(int aIndex);

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void BuildWidgets();
    void ReadChoices();
    void UpdateName();
    // A run that ended with an error: the partial file goes and the learner is told why.
    void ReportFailedRun(int aResult);
    // True when closing must wait for the export (the learner was told).
    bool RefuseCloseWhileRunning();
    void ShowUnusable(const QString& aText);

    QComboBox* m_pComboRltn = nullptr;
    QComboBox* m_pComboNum = nullptr;
    QComboBox* m_pComboRepeat = nullptr;
    QComboBox* m_pComboInterval = nullptr;
    QLabel* m_pLabelFileName = nullptr;
    QLabel* m_pLabelError = nullptr;
    QPushButton* mBttnStart = nullptr;
    QPushButton* mBttnStop = nullptr;
    QPushButton* m_pBttnExit = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QTimer* mProgressTimer = nullptr;
    std::unique_ptr<CExptMp3SnglMtrlV2> m_pEngine;
    bool m_Usable = false; // LAME and the audio engine are there
    NmMtrlInfo::IMtrlInfo* m_pMtrl = nullptr;
    SExptMp3Setting m_Setting;
    QString m_OutputPath;
};

} // namespace NmSoundExportMp3
