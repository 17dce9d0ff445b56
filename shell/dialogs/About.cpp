/*
 * Builds the about dialog in its constructor: a fixed-size picture beside a column of name,
 * version and two link labels. Both links are handled by one slot that hands the address to
 * OpenWebLink.
 */
#include "shell/dialogs/About.h"

#include "foundation/app/AppDirs.h"
#include "resources/ImageNames.h"
#include "shell/dialogs/WebLink.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace UIMain {

const char* const TAbout::kHomePage = "https://parlavista.example.org/";
const char* const TAbout::kContactMail = "contact@parlavista.example.org";

namespace {

QLabel* LinkLabel(const QString& aHref, const QString& aText, QWidget* aParent)
{
    auto* label = new QLabel(aParent);
    label->setTextFormat(Qt::RichText);
    // Both address and text are HTML-escaped, so an '&' or '<' in them shows as typed instead of
    // breaking the link markup.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(aHref.toHtmlEscaped(), aText.toHtmlEscaped()));
    return label;
}

} // namespace

TAbout::TAbout(QWidget* aParent, Qt::WindowFlags aFlags) : QDialog(aParent, aFlags)
{
    setMinimumSize(400, 160);

    mLblName = new QLabel(QCoreApplication::translate("QtAppBase", "Parlavista"), this);
    QFont nameFont = mLblName->font();
    nameFont.setPointSize(16);
    mLblName->setFont(nameFont);
    mLblEmpty = new QLabel(this);
    mLblVersion = new QLabel(QStringLiteral("  Version:4.0"), this);
    const QString home = QString::fromLatin1(kHomePage);
    const QString mail = QString::fromLatin1(kContactMail);
    mLblWeb = LinkLabel(home, home, this);
    mLblMail = LinkLabel(QStringLiteral("mailto:") + mail, mail, this);
    connect(mLblWeb, &QLabel::linkActivated, this, &TAbout::WWWLink_clicked);
    // The slot gets the href, so the mail label passes its "mailto:" URL.
    connect(mLblMail, &QLabel::linkActivated, this, &TAbout::WWWLink_clicked);

    mLblPicture = new QLabel(this);
    mLblPicture->setFixedSize(128, 128);
    // Joined without a separator, so this relies on GetImagesDir() ending in one.
    const QString picture = GetImagesDir() + QString::fromLatin1(NmResources::kImage_Platform);
    // Without the file the label stays empty, but its fixed size keeps the layout the same.
    if (QFileInfo::exists(picture))
        mLblPicture->setPixmap(QPixmap(picture).scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mLblPicture);
    auto* texts = new QVBoxLayout;
    texts->addWidget(mLblName);
    texts->addWidget(mLblEmpty);
    texts->addSpacing(6);
    texts->addWidget(mLblVersion);
    texts->addStretch();
    texts->addSpacing(10);
    texts->addWidget(mLblWeb);
    texts->addWidget(mLblMail);
    layout->addLayout(texts);

    // Only "About " is translated; the product name is appended unchanged.
    setWindowTitle(QCoreApplication::translate("TAbout", "About ") + QStringLiteral("Parlavista"));
}

TAbout::~TAbout() = default;

void TAbout::WWWLink_clicked(QString aURL) { OpenWebLink(aURL, this); }

} // namespace UIMain
