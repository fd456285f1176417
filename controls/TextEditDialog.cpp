#include "controls/TextEditDialog.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{

// The buttons' pictures, on the light-grey ground of the dialogs of their time.
static char const* const textEditOkIcon[] = {
  "19 18 6 1",
  ". c #c6c3c6",
  "# c #000000",
  "a c #00ff00",
  "b c #00c000",
  "s c #848284",
  "d c #424142",
  "...................",
  "...............###.",
  "..............##a##",
  "..............#aaa#",
  ".............#aaa##",
  "............#aaaa#s",
  "...........#aaaa#ss",
  ".###......#aaaa#ss.",
  "##a##....##aaa#ss..",
  "#bbb##...#bbb##s...",
  "##bbb##.#bbbb#ss...",
  ".##bbb##bbbb#ss....",
  "..ddbbbbbbbdss.....",
  "...ddbbbbbdss......",
  "....ddbbbdss.......",
  ".....ddbdds........",
  "......dddss........",
  ".......sss........."
};
static char const* const textEditCancelIcon[] = {
  "19 18 5 1",
  ". c #c6c3c6",
  "r c #ff0000",
  "d c #840000",
  "s c #848284",
  "l c #ff8284",
  "...................",
  "...dd.........dd...",
  "..drrd.......drrd..",
  "..drlrd.....drrrds.",
  "..dlrrrd...drrrrds.",
  "...drrrrd.drrrrdss.",
  "....drrrldrrrrdss..",
  ".....drlrrrrrdss...",
  "......drrrrrdss....",
  "......drrrrrds.....",
  ".....drrrrrrrd.....",
  "....drrrrdrrrrd....",
  "...drrrrdsdrrrrd...",
  "..drrrrdss.drrrrd..",
  "..drrrdss...drrrds.",
  "..drrdss.....drrds.",
  "...ddss.......ddss.",
  "....ss.........ss.."
};
static char const* const textEditHelpIcon[] = {
  "32 32 7 1",
  ". c #c6c3c6",
  "# c #000000",
  "p c #8400c6",
  "D c #420084",
  "w c #ffffff",
  "g c #848284",
  "y c #ffff00",
  "................................",
  "................................",
  "...................#............",
  "................###p#...........",
  ".............###pppp#...........",
  "...........##ppppppp#...........",
  "........###pppppppppp##.........",
  ".....###ppppppppppppppg#........",
  "....#pppppppppppppppppw#........",
  ".....#pppppppyyyypppppp#........",
  ".....#ppppppyyppyypppppw#.......",
  ".....#ppppppppppyypppppp#.......",
  "......#ppppppppyyppppppp#.......",
  "......#ppppppyypppppppppw#......",
  "......#ppppppyypppppppppp#......",
  ".......#pppppppppppppppppw#.....",
  ".......#pppppyyppppppppppw#.....",
  ".......#pppppppppppppppppp#.....",
  "........#ppppppppppppppppww#....",
  "........#ppppppppppppppwwwg#....",
  "........#pppppppppppgwwwgww#....",
  ".........#ppppppppgwwwgwwwgw#...",
  ".........#ppppppgwwwgwwwgw##....",
  ".........#pppwgwwwgwwwg###......",
  "..........##gwwwgwwwg##.........",
  "..........#.#wgwwwg##...........",
  "...........#gwww###.............",
  "............#w##................",
  ".............#..................",
  "................................",
  "................................",
  "................................"
};

} // namespace

TextEditDialog::TextEditDialog(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TextEditDialog"));
  setModal(modal);
  resize(406, 278);
  setSizeGripEnabled(true);

  TextEditDialogLayout = new QVBoxLayout(this);
  TextEditDialogLayout->setObjectName("TextEditDialogLayout");
  TextEditDialogLayout->setContentsMargins(11, 11, 11, 11);
  TextEditDialogLayout->setSpacing(6);

  textEdit = new QTextEdit(this);
  textEdit->setObjectName("textEdit");
  textEdit->setAcceptRichText(false);
  TextEditDialogLayout->addWidget(textEdit);

  Layout3 = new QHBoxLayout();
  Layout3->setObjectName("Layout3");
  Layout3->setContentsMargins(0, 0, 0, 0);
  Layout3->setSpacing(6);
  Layout3->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto makeButton = [this](char const* name, char const* const* picture) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setAutoDefault(true);
    button->setIcon(QIcon(QPixmap(picture)));
    Layout3->addWidget(button);
    return button;
  };
  buttonOk = makeButton("buttonOk", textEditOkIcon);
  buttonOk->setDefault(true);
  buttonCancel = makeButton("buttonCancel", textEditCancelIcon);
  buttonHelp = makeButton("buttonHelp", textEditHelpIcon);
  TextEditDialogLayout->addLayout(Layout3);

  languageChange();
  connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TextEditDialog::~TextEditDialog() = default;

void TextEditDialog::languageChange()
{
  setWindowTitle(tr("TextEditDialog"));
  buttonOk->setText(tr("&OK"));
  buttonCancel->setText(tr("&Cancel"));
  buttonHelp->setText(tr("&Help"));
}
