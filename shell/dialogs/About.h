/*
 * TAbout creates all its labels in the constructor as children of the dialog, and the accessors
 * return them for other code to read or check; the two static strings are defined in About.cpp.
 */
#pragma once
// The about dialog: product name, version, the maker's web and mail links, and a picture.
#include <QDialog>

class QLabel;

namespace UIMain {

class TAbout : public QDialog {
    Q_OBJECT

public:
    explicit TAbout(QWidget* aParent = nullptr, Qt::WindowFlags aFlags = Qt::WindowFlags());
    ~TAbout() override;

    static const char* const kHomePage;
    static const char* const kContactMail;

    // The labels belong to the dialog: these pointers stay valid only while it lives.
    QLabel* NameLabel() const { return mLblName; }
    QLabel* VersionLabel() const { return mLblVersion; }
    QLabel* WebLabel() const { return mLblWeb; }
    QLabel* MailLabel() const { return mLblMail; }
    QLabel* PictureLabel() const { return mLblPicture; }

public slots:
    void WWWLink_clicked(QString aURL);

private:
    QLabel* mLblName = nullptr;
    QLabel* mLblEmpty = nullptr;
    QLabel* mLblVersion = nullptr;
    QLabel* mLblWeb = nullptr;
    QLabel* mLblMail = nullptr;
    QLabel* mLblPicture = nullptr;
};

} // namespace UIMain
