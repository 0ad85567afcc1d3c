/*
 * Lets the user write one message to several entities, with addresses and attachments, and stores
 * it as rows in the notification tables; the code here inserts rows and sends no mail itself.
 * gerenciarNotificacoes has to run before the form is used, as it sets the process, the senders
 * and the recipient grid. The grid's check boxes, ids and address cells are the state that
 * btnEnviarClick turns into TNotificacoes requests, which are validated, have their addresses
 * registered and are then stored one by one. Attachments live in listaAnexos, and lvAnexos mirrors
 * them by file name.
 */
#include "framework/U_Notify.h"

#include "framework/C_PesquisaGlobal2.h"
#include "framework/FormLook.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Column indexes of grdDestinatario; their order must match the header labels and the count of 4
// given in the constructor.
enum Coluna { colSelecionado, colCodigo, colRazao, colEmail };

QToolButton* botao(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    return b;
}

// Splits an address cell on ';' after dropping line breaks, trims the parts and leaves blank ones
// out: "a; ;b" gives two entries, "a" and "b".
QStringList enderecos(const QString& destinatario)
{
    QStringList out;
    QString s = destinatario.trimmed();
    s.remove(u'\r');
    s.remove(u'\n');
    for (const QString& e : s.split(u';'))
        if (!e.trimmed().isEmpty())
            out << e.trimmed();
    return out;
}

}  // namespace

// ---------------------------------------------------------------- request objects

bool TEntidade::adicionarTag(const TTag& tag)
{
    // Appended without looking for an equal marker. Tag() returns the first match, so a repeated
    // marker added later is not reached through it.
    ListaTags.append(tag);
    return true;
}

bool TEntidade::adicionarTag(const QVariant& variavel, const QVariant& valor) { return adicionarTag(TTag{variavel, valor}); }

// Finds the first tag whose marker matches, ignoring case, or returns null. The pointer leads into
// ListaTags, so it holds only until that list is changed; notificar uses it to write a value in
// place.
TTag* TEntidade::Tag(const QString& variavel)
{
    for (TTag& t : ListaTags)
        if (t.variavel.toString().compare(variavel, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Starts with an empty entity so that Entidade is not null; alimentarListaNotificacoes puts the
// listed entity in its place when the ids match.
TNotificacoes::TNotificacoes() : Entidade(std::make_shared<TEntidade>()) {}

// Judges a single address by its shape alone: length, exactly one '@', a dot, no dot or '@' at the
// ends, no dot beside the '@', and none of the characters in proibidos, which include accented
// letters, ';' and '+'.
bool ValidaEmail(const QString& email)
{
    static const QString proibidos =
        QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    // At least eight characters are needed: one letter, '@' and a five-character domain make 7 and
    // are refused.
    if (email.size() <= 7 || email.count(u'@') != 1 || !email.contains(u'.'))
        return false;
    const QChar first = email.front();
    const QChar last = email.back();
    if (first == u'.' || first == u'@' || last == u'.' || last == u'@')
        return false;
    // The test above has ruled out an '@' at either end, so the characters before and after it
    // exist. Moving this test up would read outside the string.
    const qsizetype at = email.indexOf(u'@');
    if (email.at(at - 1) == u'.' || email.at(at + 1) == u'.')
        return false;
    for (QChar c : email)
        if (proibidos.contains(c))
            return false;
    return true;
}

// ---------------------------------------------------------------- the form

TF_Notify::TF_Notify(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Notify"));
    setWindowTitle(QStringLiteral("Notificação"));
    // constFirst needs a list that is not empty, so ToolBar1 must already have an action when this
    // constructor body starts.
    btnEnviar = CriaBotao(ToolBar1, QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"),
                          QStringLiteral("Enviar as notificações"), ToolBar1->actions().constFirst());
    connect(btnEnviar, &QToolButton::clicked, this, Guarded([this] { btnEnviarClick(); }));

    // The widgets below get Qt parents, which delete them along with the form; the destructor has
    // nothing to release for them.
    auto* layout = new QVBoxLayout(Panel_Client);
    auto* form = new QFormLayout;
    cmbRemetente = new QComboBox(Panel_Client);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    cmbRemetente->setEditable(false);
    form->addRow(QStringLiteral("Remetente:"), cmbRemetente);
    auto* assunto = new QHBoxLayout;
    edtAssunto = new QLineEdit(Panel_Client);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    btnLocalizarAssunto = botao(Panel_Client, "btnLocalizarAssunto", QStringLiteral("..."));
    btnLocalizarAssunto->setToolTip(QStringLiteral("Selecionar o Assunto"));
    assunto->addWidget(edtAssunto);
    assunto->addWidget(btnLocalizarAssunto);
    form->addRow(QStringLiteral("Assunto:"), assunto);
    meMensagens = new QPlainTextEdit(Panel_Client);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    meMensagens->setFixedHeight(248);
    form->addRow(QStringLiteral("Mensagem:"), meMensagens);
    layout->addLayout(form);

    grpDestinatarios = new QGroupBox(QStringLiteral("Destinatários"), Panel_Client);
    grpDestinatarios->setObjectName(QStringLiteral("grpDestinatarios"));
    auto* dest = new QVBoxLayout(grpDestinatarios);
    auto* destBotoes = new QHBoxLayout;
    btnEmailDestinatario = botao(grpDestinatarios, "btnEmailDestinatario", QStringLiteral("Outro e-mail..."));
    btnSelecionarTodos = botao(grpDestinatarios, "btnSelecionarTodos", QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos = botao(grpDestinatarios, "btnDesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao = botao(grpDestinatarios, "btnInverterSelecao", QStringLiteral("Inverter Seleção"));
    for (QToolButton* b : {btnEmailDestinatario, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        destBotoes->addWidget(b);
    destBotoes->addStretch();
    dest->addLayout(destBotoes);
    // Starts without rows: alimentarGridDestinatario inserts them, and the later methods count on
    // each row having an item in all four columns.
    grdDestinatario = new QTableWidget(0, 4, grpDestinatarios);
    grdDestinatario->setObjectName(QStringLiteral("grdDestinatario"));
    grdDestinatario->setHorizontalHeaderLabels({QString(), QStringLiteral("Código"), QStringLiteral("Razão Social"),
                                                QStringLiteral("e-mail")});
    grdDestinatario->verticalHeader()->hide();
    grdDestinatario->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDestinatario->horizontalHeader()->setStretchLastSection(true);
    grdDestinatario->setColumnWidth(colSelecionado, 28);
    grdDestinatario->setColumnWidth(colCodigo, 70);
    grdDestinatario->setColumnWidth(colRazao, 240);
    dest->addWidget(grdDestinatario);
    layout->addWidget(grpDestinatarios, 1);

    // The whole attachment area sits in one group box, so gerenciarNotificacoes can show or hide
    // it with a single call.
    pnlAnexo = new QGroupBox(QStringLiteral("Anexo"), Panel_Client);
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto* anexo = new QVBoxLayout(pnlAnexo);
    auto* anexoBotoes = new QHBoxLayout;
    btnAnexarArquivo = botao(pnlAnexo, "btnAnexarArquivo", QStringLiteral("Anexar Arquivo"));
    btnRemoverAnexo = botao(pnlAnexo, "btnRemoverAnexo", QStringLiteral("Remover Anexo"));
    anexoBotoes->addWidget(btnAnexarArquivo);
    anexoBotoes->addWidget(btnRemoverAnexo);
    anexoBotoes->addStretch();
    anexo->addLayout(anexoBotoes);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->setColumnWidth(0, 380);
    lvAnexos->setFixedHeight(110);
    anexo->addWidget(lvAnexos);
    layout->addWidget(pnlAnexo);

    connect(btnLocalizarAssunto, &QToolButton::clicked, this, Guarded([this] { btnLocalizarAssuntoClick(); }));
    connect(btnEmailDestinatario, &QToolButton::clicked, this, Guarded([this] { btnEmailDestinatarioClick(); }));
    connect(btnSelecionarTodos, &QToolButton::clicked, this, Guarded([this] { SelecionaDestinatarios(1); }));
    connect(btnDesmarcarTodos, &QToolButton::clicked, this, Guarded([this] { SelecionaDestinatarios(0); }));
    connect(btnInverterSelecao, &QToolButton::clicked, this, Guarded([this] { SelecionaDestinatarios(-1); }));
    connect(btnAnexarArquivo, &QToolButton::clicked, this, Guarded([this] { btnAnexarArquivoClick(); }));
    connect(btnRemoverAnexo, &QToolButton::clicked, this, Guarded([this] { btnRemoverAnexoClick(); }));
    // The row shows only the file name, so the path is looked up in listaAnexos by that name.
    // adicionarAnexo refuses repeated names, which is what ties one row to one file.
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this, Guarded([this](QTreeWidgetItem* item) {
                for (const auto& a : listaAnexos)
                    if (item && a->nomeArquivo.toString() == item->text(0))
                        if (QString motivo; !AbreArquivo(a->caminhoArquivo.toString(), &motivo))
                            MessageDlg(motivo, mtError, mbOK);
            }));
    grdDestinatario->setMinimumHeight(130);
    resize(760, 800);
}

TF_Notify::~TF_Notify() = default;

// Maps a process to the type of address it uses. Other processes give an empty string, which the
// callers treat in different ways: the grid gets no suggested addresses, the address search drops
// its filter and registrarEmails falls back to PE.
QString TF_Notify::TipoEmailProcesso(int processo)
{
    switch (processo) {
    case 1: return QStringLiteral("FI");
    case 2: return QStringLiteral("CP");
    default: return QString();
    }
}

// Codes outside the list get the last name. The DECODE in btnEmailDestinatarioClick holds the same
// pairs in SQL, so a new type has to be added in both places.
QString TF_Notify::NomeTipoEmail(const QString& tipo)
{
    static const QList<QPair<QString, QString>> nomes = {
        {QStringLiteral("FI"), QStringLiteral("Financeiro")}, {QStringLiteral("FA"), QStringLiteral("Faturamento")},
        {QStringLiteral("CO"), QStringLiteral("Comercial")},  {QStringLiteral("EX"), QStringLiteral("Exportação")},
        {QStringLiteral("PE"), QStringLiteral("Pessoal")},    {QStringLiteral("CP"), QStringLiteral("Compras")}};
    for (const auto& n : nomes)
        if (n.first == tipo)
            return n.second;
    return QStringLiteral("Transferencia de Arquivos");
}

// Prepares the form for one process and one list of entities. The fields are set first because the
// sender query and alimentarGridDestinatario read idProcesso. Attachments already in listaAnexos
// are left as they are.
void TF_Notify::gerenciarNotificacoes(const QString& tabela, const TListaEntidades& ListaEntidade, int idTipoProcesso,
                                      const QVariant& vCodigoEmpresa, bool vExibiListaAnexos)
{
    idProcesso = idTipoProcesso;
    codigoEmpresa = vCodigoEmpresa;
    vTabela = tabela;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // With the attachment area hidden the message box grows by 130 pixels: 248 + 130 = 378.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    // alimentarGridDestinatario only appends, so the rows of an earlier call have to go first.
    grdDestinatario->setRowCount(0);
    cmbRemetente->clear();
    // The process's default sender has ORDEM 1 and the addresses of the current database user have
    // ORDEM 2, so after the sort a default comes first and is the one preselected. Without a
    // default it is the user's address with the lowest id.
    auto rem = TQuery::Consulta({QStringLiteral("SELECT 1 ORDEM, 0 ID, REMETENTE_DEFAULT FROM KORVU.PROCESSO_NOTIFICACAO"
                                        " WHERE ID_PROCESSO_NOTIFICACAO = :PROCESSO AND REMETENTE_DEFAULT IS NOT NULL"),
                         QStringLiteral("UNION ALL"),
                         QStringLiteral("SELECT 2 ORDEM, EE.ID_ENTIDADE_EMAIL ID, EE.EMAIL REMETENTE_DEFAULT"
                                        "  FROM KORVU_RH.FUNCIONARIO F"
                                        "  JOIN KORVU_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = F.ID_ENTIDADE"
                                        " WHERE UPPER(TRIM(F.USUARIO)) = UPPER(TRIM(USER))"),
                         QStringLiteral("ORDER BY 1, 2")});
    rem->ParamByName(QStringLiteral("PROCESSO")).SetAsInteger(idProcesso);
    rem->Open();
    for (rem->First(); !rem->Eof(); rem->Next())
        cmbRemetente->addItem(rem->FieldByName(QStringLiteral("REMETENTE_DEFAULT")).AsString());
    // When no sender is found nothing is selected, and as the box is not editable,
    // validarListaDeEmail will then refuse the requests.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);

    // Kept beyond this call: alimentarListaNotificacoes goes back to these entities for their
    // tags.
    ListaEntidades = ListaEntidade;
    alimentarGridDestinatario();
}

// Appends one checked row per entity, with the addresses that suit the process already filled in.
// An entity gets its row even when the query finds nothing for it, so the user can see it and type
// an address.
void TF_Notify::alimentarGridDestinatario()
{
    const QString tipo = TipoEmailProcesso(idProcesso);
    for (const auto& entidade : ListaEntidades) {
        // The LEFT JOIN returns the entity even when it has no address, so its code and name still
        // show. An address without a type counts as PE.
        auto q = TQuery::Consulta({QStringLiteral("SELECT E.ID_ENTIDADE CODIGO, E.NOME, EE.EMAIL, NVL(EE.TIPO_MAIL, 'PE') TIPO"),
                           QStringLiteral("  FROM KORVU_VEN.ENTIDADE E"),
                           QStringLiteral("  LEFT JOIN KORVU_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = E.ID_ENTIDADE"),
                           QStringLiteral(" WHERE E.ID_ENTIDADE = :ID_ENTIDADE"),
                           QStringLiteral(" ORDER BY EE.ID_ENTIDADE_EMAIL")});
        q->ParamByName(QStringLiteral("ID_ENTIDADE")).Value = entidade->idEntidade;
        q->Open();
        // Stands in for the code when the query returns no row; the name then stays empty.
        QString codigo = entidade->idEntidade.toString();
        QString nome;
        QStringList emails;
        // There is one row per address, so code and name just repeat while the addresses are
        // collected. For process 1, an entity with one FI and one PE address gets only the FI one
        // in its cell.
        for (q->First(); !q->Eof(); q->Next()) {
            codigo = q->FieldByName(QStringLiteral("CODIGO")).AsString();
            nome = q->FieldByName(QStringLiteral("NOME")).AsString();
            const QString email = q->FieldByName(QStringLiteral("EMAIL")).AsString();
            if (!tipo.isEmpty() && q->FieldByName(QStringLiteral("TIPO")).AsString() == tipo && !email.isEmpty())
                emails << email;
        }
        const int row = grdDestinatario->rowCount();
        grdDestinatario->insertRow(row);
        auto* sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        sel->setCheckState(Qt::Checked);
        // The id travels as user data of the check cell. The address search and the requests read
        // it from there, not from the visible code.
        sel->setData(Qt::UserRole, entidade->idEntidade);
        grdDestinatario->setItem(row, colSelecionado, sel);
        // Code and name get no editable flag, so they cannot be changed in the grid.
        for (auto [col, text] : {std::pair{colCodigo, codigo}, std::pair{colRazao, nome}}) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grdDestinatario->setItem(row, col, item);
        }
        // This item keeps the default flags, which include editing, so addresses can be typed
        // here; ';' separates them.
        grdDestinatario->setItem(row, colEmail, new QTableWidgetItem(emails.join(u';')));
    }
}

// Rebuilds the visible list from listaAnexos, so files added before the form was shown appear, and
// showing the form again does not repeat them.
void TF_Notify::FormShow()
{
    TF_Single_Form5::FormShow();
    lvAnexos->clear();
    for (const auto& a : listaAnexos)
        listaAnexo(*a);
}

// Adds only the visible row; what gets stored is decided by listaAnexos, which adicionarAnexo
// fills. Giving the tree as parent both appends the item and makes the tree its owner.
void TF_Notify::listaAnexo(const TAnexo& anexo)
{
    auto* item = new QTreeWidgetItem(lvAnexos);
    item->setText(0, anexo.nomeArquivo.toString());
    item->setText(1, anexo.tamanhoArquivo.toString());
}

// Serves the three selection buttons: modo 1 checks the rows, 0 unchecks them and -1 inverts them.
void TF_Notify::SelecionaDestinatarios(int modo)
{
    for (int r = 0; r < grdDestinatario->rowCount(); ++r) {
        QTableWidgetItem* sel = grdDestinatario->item(r, colSelecionado);
        // With -1, rows that are checked, unchecked, checked become unchecked, checked, unchecked.
        const bool marcado = modo == 1 || (modo == -1 && sel->checkState() != Qt::Checked);
        sel->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

// Keeps a copy of the attachment, tied to idEntidade; with 0 the filter in notificar gives it to
// each recipient. Only listaAnexos changes here: the visible row comes from FormShow or from
// btnAnexarArquivoClick. Returns false, after a warning, when the name is taken.
bool TF_Notify::adicionarAnexo(const TAnexo& anexo, const QVariant& idEntidade)
{
    // Only names are compared, without case: after "Nota.pdf", a file "nota.PDF" is refused even
    // from another folder. removerAnexo and the double click look files up by name and depend on
    // this.
    for (const auto& a : listaAnexos)
        if (a->nomeArquivo.toString().compare(anexo.nomeArquivo.toString(), Qt::CaseInsensitive) == 0) {
            MessageDlg(QStringLiteral("ATENÇÃO: O Arquivo \" ") + anexo.nomeArquivo.toString() +
                           QStringLiteral("\" já foi anexado. Por favor verifique."),
                       mtWarning, mbOK);
            return false;
        }
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.append(copia);
    return true;
}

// Takes the first exact match out of the list and out of the tree, so that the two stay in step. A
// name found in neither changes nothing.
void TF_Notify::removerAnexo(const QString& nomeArquivo)
{
    for (qsizetype i = 0; i < listaAnexos.size(); ++i)
        if (listaAnexos[i]->nomeArquivo.toString() == nomeArquivo) {
            listaAnexos.removeAt(i);
            break;
        }
    for (int i = 0; i < lvAnexos->topLevelItemCount(); ++i)
        if (lvAnexos->topLevelItem(i)->text(0) == nomeArquivo) {
            // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
            delete lvAnexos->takeTopLevelItem(i);
            break;
        }
}

void TF_Notify::btnAnexarArquivoClick()
{
    TOpenDialog dialog;
    dialog.Filter = QStringLiteral("Todos os arquivos|*.*");
    dialog.Options = ofFileMustExist;
    // A cancelled dialog ends here, and so does a path that is not a file, such as a folder.
    if (!dialog.Execute() || !QFileInfo(dialog.FileName).isFile())
        return;
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(dialog.FileName).fileName();
    // Only the path is kept. notificar reads the contents when the request is stored, so the file
    // must still be readable then.
    anexo.caminhoArquivo = dialog.FileName;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(dialog.FileName);
    // The row is added only if the name was accepted; otherwise the tree would show a file that is
    // not in listaAnexos. The 0 ties the file to no single entity.
    if (adicionarAnexo(anexo, 0))
        listaAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick()
{
    if (QTreeWidgetItem* item = lvAnexos->currentItem())
        removerAnexo(item->text(0));
}

void TF_Notify::btnLocalizarAssuntoClick()
{
    // Uses the global search form when there is one. Otherwise propria owns a temporary form,
    // which lives until the method ends, and pesquisa points to it.
    TF_PesquisaGlobal2* pesquisa = F_PesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal2> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal2>();
        pesquisa = propria.get();
    }
    const QVariant id = pesquisa->Open(
        QStringLiteral("SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" FROM KORVU.AUTO_TEXTO"
                       " WHERE ID_PROCESSO_NOTIFICACAO = %1").arg(idProcesso),
        1, 2, 3, pgWordSearch);
    if (id.isNull())
        return;
    // The search gives back only the id, so subject and message are read by it in two further
    // lookups, limited to the same process.
    const QString processo = QStringLiteral("ID_PROCESSO_NOTIFICACAO = %1").arg(idProcesso);
    edtAssunto->setText(BuscaValor(QStringLiteral("KORVU.AUTO_TEXTO"), QStringLiteral("ASSUNTO"),
                                   QStringLiteral("ID_AUTO_TEXTO"), processo, id).toString());
    // The stored text goes after whatever was already typed, while the subject above is replaced.
    meMensagens->appendPlainText(BuscaValor(QStringLiteral("KORVU.AUTO_TEXTO"), QStringLiteral("MENSAGEM"),
                                            QStringLiteral("ID_AUTO_TEXTO"), processo, id).toString());
}

void TF_Notify::btnEmailDestinatarioClick()
{
    const int row = grdDestinatario->currentRow();
    if (row < 0)
        return;
    const QVariant idEntidade = grdDestinatario->item(row, colSelecionado)->data(Qt::UserRole);
    const QString tipo = TipoEmailProcesso(idProcesso);
    // The id enters the SQL text as an integer; a value that cannot be converted becomes 0.
    QString sql = QStringLiteral("SELECT EMAIL \"e-mail\", DECODE(TIPO_MAIL, 'FI', 'Financeiro', 'FA', 'Faturamento',"
                                 " 'CO', 'Comercial', 'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras',"
                                 " 'Transferencia de Arquivos') \"Tipo\" FROM KORVU_VEN.ENTIDADE_EMAIL"
                                 " WHERE ID_ENTIDADE = %1").arg(idEntidade.toLongLong());
    // Addresses of the process's own type were already suggested by the grid, so the search offers
    // the other ones. NVL treats an address without a type as PE, as the grid's query does.
    if (!tipo.isEmpty())
        sql += QStringLiteral(" AND NVL(TIPO_MAIL, 'PE') <> '%1'").arg(tipo);
    TF_PesquisaGlobal2* pesquisa = F_PesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal2> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal2>();
        pesquisa = propria.get();
    }
    const QVariant email = pesquisa->Open(sql, 1, 1, 1, pgWordSearch);
    if (email.isNull() || email.toString().isEmpty())
        return;
    QTableWidgetItem* item = grdDestinatario->item(row, colEmail);
    // The choice is added after what the cell holds: "a" becomes "a;b", the form that the
    // validation and enderecos split again.
    item->setText(item->text().isEmpty() ? email.toString() : item->text() + u';' + email.toString());
}

// Turns each checked row into one request. Subject, message, sender and attachments are the same
// in all of them; addresses, key and name come from the row. The texts still hold their tag
// markers, which notificar replaces per entity.
TListaNotificacoes TF_Notify::alimentarListaNotificacoes()
{
    TListaNotificacoes lista;
    for (int r = 0; r < grdDestinatario->rowCount(); ++r) {
        QTableWidgetItem* sel = grdDestinatario->item(r, colSelecionado);
        if (sel->checkState() != Qt::Checked)
            continue;
        auto n = std::make_shared<TNotificacoes>();
        n->assunto = edtAssunto->text();
        n->mensagem = meMensagens->toPlainText();
        n->remetente = cmbRemetente->currentText();
        // Read from the cell, so it includes what the user typed or picked besides the addresses
        // from the database.
        n->destinatario = grdDestinatario->item(r, colEmail)->text();
        n->tabela = vTabela;
        n->chave = sel->data(Qt::UserRole);
        n->nome = grdDestinatario->item(r, colRazao)->text();
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        n->ListaAnexos = listaAnexos;
        // Ids are compared as text. The match brings the entity's tags into the request; without
        // one the request keeps the empty entity it was created with.
        for (const auto& e : ListaEntidades)
            if (e->idEntidade.toString() == n->chave.toString())
                n->Entidade = e;
        lista.append(n);
    }
    return lista;
}

// Runs the steps in a fixed order: confirm, require a checked row, build the requests, validate
// them, register the addresses, store. Nothing is written to the database before the whole batch
// has passed the validation.
void TF_Notify::btnEnviarClick()
{
    if (MessageDlg(QStringLiteral("Deseja Enviar as Notificações?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    bool algum = false;
    for (int r = 0; r < grdDestinatario->rowCount(); ++r)
        algum = algum || grdDestinatario->item(r, colSelecionado)->checkState() == Qt::Checked;
    if (!algum) {
        MessageDlg(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."), mtWarning,
                   mbOK);
        return;
    }
    try {
        listaNotificacoes = alimentarListaNotificacoes();
        // The batch's last request stays reachable through notificacoes, even after the list is
        // cleared.
        notificacoes = listaNotificacoes.isEmpty() ? nullptr : listaNotificacoes.constLast();
        // A request the check refuses leaves the form open, so the user can mend it.
        if (!validarListaDeEmail(listaNotificacoes)) {
            listaNotificacoes.clear();
            return;
        }
        // The result is not looked at: an address that could not be registered has already been
        // reported and does not hold back the notification.
        registrarEmails(listaNotificacoes);
        // The success message needs every request stored; notificar has already reported those
        // that were not.
        if (notificar(listaNotificacoes))
            MessageDlg(QStringLiteral("Notificações Geradas com Sucesso!"), mtInformation, mbOK);
        listaNotificacoes.clear();
        Close(mrOk);
    } catch (const EAbort&) {
        // An abort is passed on to the Guarded wrapper around the click instead of being shown as
        // an error.
        throw;
    } catch (const std::exception& e) {
        listaNotificacoes.clear();
        MessageDlg(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

// Stops at the first problem, shows one message naming the entity and returns false. The tests run
// in the order message, sender, subject, address, so a request lacking both sender and subject
// reports the sender. An empty list passes; btnEnviarClick rules that case out beforehand.
bool TF_Notify::validarListaDeEmail(const TListaNotificacoes& lista)
{
    for (const auto& n : lista) {
        const QString quem = n->chave.toString() + QStringLiteral(" - ") + n->nome.toString() + u'!';
        QString erro;
        if (n->mensagem.toString().trimmed().isEmpty())
            erro = QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ") + quem;
        else if (n->remetente.toString().trimmed().isEmpty())
            erro = QStringLiteral("É Necessário Informar o Remetente para a Entidade: ") + quem;
        else if (n->assunto.toString().trimmed().isEmpty())
            erro = QStringLiteral("É Necessário Informar o Assunto para a Entidade: ") + quem;
        else if (n->destinatario.toString().trimmed().isEmpty())
            erro = QStringLiteral("É Necessário informar o Email para a Entidade: ") + quem;
        else
            for (const QString& e : n->destinatario.toString().split(u';'))
                if (!ValidaEmail(e)) {
                    // One bad address refuses the whole batch. The parts are tested as they stand
                    // in the cell, so the empty part after a trailing ';' counts as invalid.
                    erro = QStringLiteral("Email Inválido para a Entidade: ") + quem;
                    break;
                }
        if (!erro.isEmpty()) {
            MessageDlg(erro, mtWarning, mbOK);
            return false;
        }
    }
    return true;
}

// Adds the addresses used to the entity's own ones when they are not there yet, so that for a
// process with a type the grid can suggest them next time. A failure is reported and makes the
// result false, but the remaining addresses are still tried.
bool TF_Notify::registrarEmails(const TListaNotificacoes& lista)
{
    bool tudo = true;
    for (const auto& n : lista) {
        QString tipo = TipoEmailProcesso(n->idProcesso.toInt());
        // A process without a type, such as 3, registers its addresses as PE.
        if (tipo.isEmpty())
            tipo = QStringLiteral("PE");
        for (const QString& email : enderecos(n->destinatario.toString())) {
            try {
                // The lookup ignores case and the insert below stores lower case, so an address
                // that differs only in case is not added a second time under the same type.
                auto busca = TQuery::Consulta({QStringLiteral("SELECT 1 FROM KORVU_VEN.ENTIDADE_EMAIL"
                                                      " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = :TIPO"
                                                      "   AND UPPER(EMAIL) = UPPER(:EMAIL)")});
                busca->ParamByName(QStringLiteral("ID_ENTIDADE")).Value = n->chave;
                busca->ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
                busca->ParamByName(QStringLiteral("EMAIL")).SetAsString(email);
                busca->Open();
                if (!busca->IsEmpty())
                    continue;
                auto insere = TQuery::Consulta({QStringLiteral("INSERT INTO KORVU_VEN.ENTIDADE_EMAIL"
                                                       " (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"
                                                       " VALUES (KORVU_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE,"
                                                       " :TIPO, :EMAIL)")});
                insere->ParamByName(QStringLiteral("ID_ENTIDADE")).Value = n->chave;
                insere->ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
                insere->ParamByName(QStringLiteral("EMAIL")).SetAsString(email.toLower());
                // Each address has its own transaction, so a failure leaves those registered
                // before it in place.
                TTransactionGuard transacao(*insere->Database());
                insere->ExecSQL();
                transacao.Commit();
            } catch (const EAbort&) {
                throw;
            } catch (const std::exception& e) {
                tudo = false;
                MessageDlg(QStringLiteral("Não foi possível registrar o e-mail %1 da entidade %2: %3")
                               .arg(email, n->chave.toString(), QString::fromUtf8(e.what())),
                           mtWarning, mbOK);
            }
        }
    }
    return tudo;
}

// Stores the requests one at a time, each in its own transaction: a failure is reported and the
// next request still gets its turn. The result is true only if the list was not empty and
// everything in it was stored.
bool TF_Notify::notificar(const TListaNotificacoes& lista)
{
    bool tudo = !lista.isEmpty();
    for (const auto& n : lista) {
        QList<std::shared_ptr<TAnexo>> anexos;
        // Attachments with entity 0 go to each request, the others only to the entity they name:
        // with one file for 0 and one for 12, entity 12 gets both and entity 15 gets the first.
        const QVariant idEntidade = n->Entidade ? n->Entidade->idEntidade : QVariant();
        for (const auto& a : n->ListaAnexos)
            if (a->idEntidade.toLongLong() == 0 || a->idEntidade.toString() == idEntidade.toString())
                anexos.append(a);
        QList<TTag> tags;
        if (n->Entidade) {
            // The names are written before the tags are copied below, so the substitution sees
            // them; two files give "a.pdf; b.pdf". The value stays in the shared entity and is
            // overwritten by the next send.
            if (TTag* t = n->Entidade->Tag(QStringLiteral("<LISTA_ANEXO>"))) {
                QStringList nomes;
                for (const auto& a : anexos)
                    nomes << a->nomeArquivo.toString();
                t->valor = nomes.join(QStringLiteral("; "));
            }
            tags = n->Entidade->ListaTags;
        }
        // The row and its attachments are stored together or not at all.
        bool anexoFalhou = false;
        try {
            // Looked up inside the try, so a missing connection is reported like any other failure
            // of this request.
            TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
            if (!db)
                throw Exception(QStringLiteral("O banco de dados \"Data_Base\" não está conectado."));
            TTransactionGuard transacao(*db);
            // Drawn before the insert because the attachment rows below need the same id to refer
            // to the notification.
            const double id = ProximoSequencial(QStringLiteral("KORVU.SQ_NOTIFICACAO"));
            // Creation date and user are taken by the database itself (sysdate, user), not from
            // this machine.
            auto insere = TQuery::Consulta({QStringLiteral("insert into korvu.notificacao"),
                                    QStringLiteral(" (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao,"
                                                   " tipo, remetente, destinatario, assunto, mensagem, enviado, tabela, chave,"
                                                   " codigo_empresa)"),
                                    QStringLiteral(" values (:id_notificacao, :id_processo_notificacao, sysdate, trim(user),"
                                                   " 'E', :remetente, :destinatario, :assunto, :mensagem, 0, :tabela, :chave,"
                                                   " :codigo_empresa)")});
            insere->ParamByName(QStringLiteral("id_notificacao")).SetAsFloat(id);
            insere->ParamByName(QStringLiteral("id_processo_notificacao")).Value = n->idProcesso;
            insere->ParamByName(QStringLiteral("remetente")).Value = n->remetente;
            insere->ParamByName(QStringLiteral("destinatario")).Value = n->destinatario;
            // Only subject and message go through the substitution, with the tags of this
            // request's entity, so one text in the form can read differently for each recipient.
            insere->ParamByName(QStringLiteral("assunto")).SetAsString(SubstituiVariavelMensagem(tags, n->assunto.toString()));
            insere->ParamByName(QStringLiteral("mensagem")).SetAsString(SubstituiVariavelMensagem(tags, n->mensagem.toString()));
            insere->ParamByName(QStringLiteral("tabela")).Value = n->tabela;
            insere->ParamByName(QStringLiteral("chave")).SetAsString(n->chave.toString());
            insere->ParamByName(QStringLiteral("codigo_empresa")).Value = n->codigoEmpresa;
            insere->ExecSQL();
            for (const auto& a : anexos) {
                // True only while an attachment is being read or inserted, so the catch can choose
                // its message. A failure in the notification row or in Commit finds it false and
                // gets the other text.
                anexoFalhou = true;
                QFile arquivo(a->caminhoArquivo.toString());
                if (!arquivo.open(QIODevice::ReadOnly))
                    throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                        .arg(a->caminhoArquivo.toString(), arquivo.errorString()));
                auto anexo = TQuery::Consulta({QStringLiteral("insert into korvu.notificacao_anexo"
                                                      " (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)"),
                                       QStringLiteral(" values (KORVU.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO,"
                                                      " :NOME_ARQUIVO)")});
                anexo->ParamByName(QStringLiteral("ID_NOTIFICACAO")).SetAsFloat(id);
                // The whole file is loaded into memory and stored in the row, which then no longer
                // depends on the path.
                anexo->ParamByName(QStringLiteral("ANEXO")).Value = arquivo.readAll();
                anexo->ParamByName(QStringLiteral("NOME_ARQUIVO")).Value = a->nomeArquivo;
                anexo->ExecSQL();
                anexoFalhou = false;
            }
            transacao.Commit();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            tudo = false;
            MessageDlg((anexoFalhou ? QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ")
                                    : QStringLiteral("Erro ao gerar Notificação. Erro: ")) +
                           QString::fromUtf8(e.what()),
                       mtError, mbOK);
        }
    }
    return tudo;
}

// Replaces the markers in list order, ignoring case. Each tag works on the result of the ones
// before it, so a value that contains a later marker is replaced as well. With the marker "#arq"
// set to "a.pdf", "Segue #ARQ" becomes "Segue a.pdf".
QString TF_Notify::SubstituiVariavelMensagem(const QList<TTag>& tags, const QString& texto)
{
    QString s = texto;
    for (const TTag& t : tags) {
        const QString marcador = t.variavel.toString();
        // An empty search text would match at every position and insert the value between the
        // characters, so such a tag is skipped.
        if (!marcador.isEmpty())
            s.replace(marcador, t.valor.toString(), Qt::CaseInsensitive);
    }
    return s;
}

// Returns -1 for a missing path or a folder, which keeps them apart from an empty file's 0.
qint64 TF_Notify::TamanhoArquivoBytes(const QString& caminho)
{
    const QFileInfo info(caminho);
    return info.isFile() ? info.size() : -1;
}

// Picks the unit by size and divides by powers of 1024: 1536 bytes are 1.5 in Kb. The upper limits
// lie one byte above each power, so exactly 1048576 is still given as 1024 in Kb, and 1073741824
// as 1024 in Mb.
QString TF_Notify::TamanhoFormatado(qint64 s)
{
    if (s >= 1073741825)
        return FormatFloat(QStringLiteral("#.## Gb"), double(s) / 1073741824.0);
    if (s >= 1048577)
        return FormatFloat(QStringLiteral("#.## Mb"), double(s) / 1048576.0);
    // Larger sizes have returned above, so what passes this test lies between 1025 and 1048576 and
    // is given in Kb.
    if (s <= 1024)
        return FormatFloat(QStringLiteral("#.## bytes"), double(s));
    return FormatFloat(QStringLiteral("#.## Kb"), double(s) / 1024.0);
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& caminho) { return TamanhoFormatado(TamanhoArquivoBytes(caminho)); }
