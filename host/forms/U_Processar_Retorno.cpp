/*
 * Reads a bank's payment return file into a review grid and then writes the reviewed outcomes to
 * the payment items and transfers. LeRetorno finds the routine registered for the bank, prepares
 * the review and hands this object to that routine; the rows then sit in Q_Retorno, which the
 * grid, the occurrence list and ProcessaRetorno share. The bank must be set before reading, since
 * the routine is looked up by its code. ProcessaRetorno goes through the review in one transaction
 * and returns counters and refusals, which MensagemProcessamento turns into the sentence shown to
 * the user.
 */
#include "host/forms/U_Processar_Retorno.h"

#include "host/forms/ConsultaForm.h"
#include "payables/banks/RegrasBanco.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/CicloItemPagamento.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Descriptions of the current row's codes, in the order IR1 to IR5.
const char* const kSqlOcorrencia =
    "SELECT /*PRG# 3756*/ O.CODIGO, O.DESCRICAO\n"
    "  FROM KORVU_FIN.OCORRENCIA_RETORNO O\n"
    " WHERE O.CODIGO_BANCO = :CODIGO_BANCO\n"
    "   AND O.CODIGO IN (:IR1, :IR2, :IR3, :IR4, :IR5)\n"
    " ORDER BY DECODE(O.CODIGO, :IR1, 1, :IR2, 2, :IR3, 3, :IR4, 4, 5)";

QToolButton* botao(QWidget* parent, const QString& texto)
{
    auto* b = new QToolButton(parent);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(28);
    return b;
}

using ReturnExportFn = void (*)(void*);

}  // namespace

bool ExportDeRetorno(const QString& nome) { return ExportacaoRetornoValida(nome); }

// Builds the screen and ties it to the review: moving in the grid moves Q_Retorno, moving
// Q_Retorno selects the grid's row, and both refresh the occurrences. No bank is chosen here, so
// LabelBanco stays blank until DefineBanco.
TF_Processar_Retorno::TF_Processar_Retorno(QWidget* parent, const QString& databaseName)
    : QDialog(parent), TProcessamentoRetorno(databaseName), databaseName_(databaseName)
{
    setWindowTitle(QStringLiteral("Processar Arquivo Retorno"));
    resize(1100, 620);

    b_processa = botao(this, QStringLiteral("&Processa Retorno"));
    // Stays disabled until HabilitaProcessamento(true) is called.
    b_processa->setEnabled(false);
    Edit2 = new QLineEdit(this);
    Edit2->setPlaceholderText(QStringLiteral("Arquivo de retorno enviado pelo banco"));
    Label8 = new QLabel(QStringLiteral("Confirmação de Pagamentos"), this);
    Label8->setAlignment(Qt::AlignCenter);
    QFont fonte = Label8->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    Label8->setFont(fonte);
    Q_Ocorrencia = NovaConsultaForm(this, databaseName, QString::fromUtf8(kSqlOcorrencia));
    Q_Ocorrencia->Prepare();  // opened again on every move of the review

    b_arquivo = botao(this, QStringLiteral("..."));
    b_arquivo->setToolTip(QStringLiteral("Escolher o arquivo de retorno"));
    b_le = botao(this, QStringLiteral("&Ler Arquivo"));
    B_Sair = botao(this, QStringLiteral("&Sair"));
    LabelBanco = new QLabel(this);

    // Moves and openings are both hooked, so the occurrences are also refreshed when a review has
    // just been opened.
    Q_Retorno->AfterScroll = [this](TDataSet*) { AtualizaOcorrencias(); };
    Q_Retorno->AfterOpen = [this](TDataSet*) { AtualizaOcorrencias(); };

    Grade = new QTableView(this);
    modelo_ = new TDataSetModel(Q_Retorno, this);
    Grade->setModel(modelo_);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->verticalHeader()->hide();
    Grade->verticalHeader()->setDefaultSectionSize(20);
    // Grid rows count from 0 and RecNo from 1, so row 4 is record 5. The RecNo comparison also
    // ends the round trip with the handler below: a row selected because the record moved asks for
    // no second move.
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid() && Q_Retorno->Active() && Q_Retorno->RecNo() != atual.row() + 1)
            GuardedCall([&] { Q_Retorno->SetRecNo(atual.row() + 1); });
    });

    // The grid follows the review's current row (a processor or the host moving it).
    connect(Q_Retorno, &TDataSet::CurrentChanged, this, [this](int linha) {
        // linha is a grid row counted from 0; a negative one means there is no row to select.
        // Selecting only when the row differs keeps the two handlers from calling each other in
        // turn.
        if (linha >= 0 && Grade->currentIndex().row() != linha)
            Grade->selectRow(linha);
    });

    GradeOcorrencias = new QTableView(this);
    modeloOcorrencias_ = new TDataSetModel(Q_Ocorrencia, this);
    GradeOcorrencias->setModel(modeloOcorrencias_);
    GradeOcorrencias->verticalHeader()->hide();
    GradeOcorrencias->horizontalHeader()->setStretchLastSection(true);
    GradeOcorrencias->setMaximumHeight(130);

    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Arquivo:"), this));
    linhaArquivo->addWidget(Edit2, 1);
    linhaArquivo->addWidget(b_arquivo);
    linhaArquivo->addWidget(b_le);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(LabelBanco, 1);
    botoes->addWidget(b_processa);
    botoes->addWidget(B_Sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linhaArquivo);
    layout->addWidget(Label8);
    layout->addWidget(Grade, 1);
    layout->addWidget(new QLabel(QStringLiteral("Ocorrências do pagamento selecionado:"), this));
    layout->addWidget(GradeOcorrencias);
    layout->addLayout(botoes);

    // The click handlers can throw Exception for wrong registrations or a database that is not
    // found, so each one runs inside GuardedCall rather than directly in the signal.
    connect(b_arquivo, &QToolButton::clicked, this, [this] { GuardedCall([&] { b_arquivoClick(); }); });
    connect(b_le, &QToolButton::clicked, this, [this] { GuardedCall([&] { b_leClick(); }); });
    connect(b_processa, &QToolButton::clicked, this, [this] { GuardedCall([&] { b_processaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::reject);
}

TF_Processar_Retorno::~TF_Processar_Retorno() = default;

// The base takes the code first, because the label then asks NomeBanco() for the name of the bank
// just set.
void TF_Processar_Retorno::DefineBanco(int codigoBanco)
{
    TProcessamentoRetorno::DefineBanco(codigoBanco);
    LabelBanco->setText(QStringLiteral("Banco %1 - %2").arg(codigoBanco).arg(NomeBanco()));
}

// Looks up the return routine registered for the current bank. It never returns an empty name: an
// unregistered bank, a blank routine and a name that is not a return routine each throw with their
// own message.
QString TF_Processar_Retorno::RotinaRetorno() const
{
    TQuery q;
    q.DatabaseName = databaseName_;
    q.SetSQLText(QStringLiteral("SELECT /*PRG# 3756*/ TRIM(RETORNO_PAGAMENTO_ELETRONICO) ROTINA FROM KORVU_FIN.BANCO"
                                " WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(CodigoBanco());
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Banco %1 não cadastrado!").arg(CodigoBanco()));
    const QString rotina = q.FieldByName(QStringLiteral("ROTINA")).AsString().trimmed();
    if (rotina.isEmpty())
        throw Exception(QStringLiteral("O banco %1 não tem rotina de retorno de pagamento eletrônico cadastrada!").arg(CodigoBanco()));
    // The name comes from a table and LeRetorno calls the function it resolves to, so a name
    // outside the return routines must stop here.
    if (!ExportDeRetorno(rotina))
        throw Exception(QStringLiteral("A rotina de retorno \"%1\" cadastrada no banco não é uma rotina de retorno de pagamento!").arg(rotina));
    return rotina;
}

QString TF_Processar_Retorno::ArquivoRetorno() const { return Edit2->text(); }

void TF_Processar_Retorno::DefineArquivoRetorno(const QString& caminho) { Edit2->setText(caminho); }

void TF_Processar_Retorno::DefineLegenda(const QString& legenda)
{
    TProcessamentoRetorno::DefineLegenda(legenda);
    Label8->setText(legenda);
}

void TF_Processar_Retorno::HabilitaProcessamento(bool habilitado)
{
    TProcessamentoRetorno::HabilitaProcessamento(habilitado);
    b_processa->setEnabled(habilitado);
}

// Everything that can fail about the routine is settled before PreparaRevisao, so a missing or
// wrong registration leaves the review already on the screen untouched.
void TF_Processar_Retorno::LeRetorno()
{
    const QString rotina = RotinaRetorno();
    const QFunctionPointer p = ResolveExport ? ResolveExport(rotina) : nullptr;
    if (!p)
        throw Exception(QStringLiteral("O módulo não tem a rotina de retorno \"%1\"!").arg(rotina));
    PreparaRevisao();
    // The descriptions are read again for each file, so changes made to the occurrence table since
    // the last reading show up.
    descricoes_.clear();
    // The routine receives the address of a pointer to the base, not the form's own address. The
    // variable must have the base type: with two base classes the conversion may shift the
    // address, and a pointer to the form passed through void* would skip that shift.
    TProcessamentoRetorno* variavel = this;
    reinterpret_cast<ReturnExportFn>(p)(&variavel);
    // Measuring the columns reads every row: only a grid on the screen is worth it.
    if (Grade->isVisible())
        Grade->resizeColumnsToContents();
}

// The dialog starts from the path already typed, and cancelling it leaves that path as it was.
void TF_Processar_Retorno::b_arquivoClick()
{
    TOpenDialog dlg;
    dlg.Title = QStringLiteral("Arquivo de retorno");
    dlg.Filter = QStringLiteral("Arquivos de retorno (*.RET;*.ret;*.TXT;*.txt)|*.RET;*.ret;*.TXT;*.txt|Todos os arquivos (*.*)|*.*");
    dlg.Options = ofFileMustExist;
    dlg.FileName = Edit2->text();
    if (dlg.Execute())
        Edit2->setText(dlg.FileName);
}

// A path of nothing but spaces counts as missing: the user is warned and the cursor goes back to
// the field, with the current review kept.
void TF_Processar_Retorno::b_leClick()
{
    if (Edit2->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe o arquivo de retorno!"), mtWarning, mbOK);
        Edit2->setFocus();
        return;
    }
    LeRetorno();
}

// The prefix appears only when something was written. With 3 applied and 1 registered before, the
// text is "Retorno processado: 3 pagamento(s) atualizado(s), 1 já registrado(s) antes."
void TF_Processar_Retorno::b_processaClick()
{
    const TResultadoProcessamento r = ProcessaRetorno();
    MessageDlg((r.Aplicados > 0 ? QStringLiteral("Retorno processado: ") : QString()) + MensagemProcessamento(r), mtInformation, mbOK);
}

// Composes one opening sentence, chosen by the first case that fits, and then adds a sentence for
// each kind of row left out.
QString MensagemProcessamento(const TResultadoProcessamento& r)
{
    QString texto;
    // The order of the cases decides what is told. With nothing applied, 2 already registered and
    // 5 without result, the text speaks of results already registered and the 5 are not mentioned;
    // the sentence about missing results needs JaAplicados at 0.
    if (r.Aplicados > 0)
        texto = QStringLiteral("%1 pagamento(s) atualizado(s), %2 já registrado(s) antes.").arg(r.Aplicados).arg(r.JaAplicados);
    else if (r.JaAplicados > 0 || (r.SemResultado == 0 && r.NaoEncontrados == 0 && r.Recusados == 0 && r.Recusas.isEmpty()))
        texto = QStringLiteral("Nenhum pagamento foi alterado: os resultados deste retorno já estão registrados.");
    else if (r.SemResultado > 0)
        texto = QStringLiteral("Nenhum pagamento foi alterado: o retorno não traz resultado (pago, agendado ou rejeitado) para os pagamentos encontrados.");
    else
        texto = QStringLiteral("Nenhum pagamento foi alterado.");
    // The additions do not depend on the opening sentence. With only NaoEncontrados at 3, the text
    // is "Nenhum pagamento foi alterado." followed by the sentence about 3 records without a
    // payment.
    if (r.NaoEncontrados > 0)
        texto += QStringLiteral(" %1 registro(s) do arquivo sem pagamento correspondente não foram aplicados.").arg(r.NaoEncontrados);
    if (r.Recusados > 0)
        texto += QStringLiteral(" %1 registro(s) recusado(s) na conferência do retorno não foram aplicados (o motivo de cada um está na "
                                "revisão).")
                     .arg(r.Recusados);
    // Recusas are refusals met while writing, each with its own text, whereas Recusados counts
    // rows the review had already ruled out.
    if (!r.Recusas.isEmpty())
        texto += QStringLiteral(" %1 resultado(s) recusado(s): %2").arg(r.Recusas.size()).arg(r.Recusas.join(u' '));
    return texto;
}

// Closing comes first, so a closed or empty review leaves no occurrences of an earlier row behind.
void TF_Processar_Retorno::AtualizaOcorrencias()
{
    Q_Ocorrencia->Close();
    if (!Q_Retorno->Active() || Q_Retorno->IsEmpty())
        return;
    Q_Ocorrencia->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(BancoOcorrencias());
    // The codes are trimmed because a padded one would not match the code in the table.
    for (const char* ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
        Q_Ocorrencia->ParamByName(QLatin1String(ir)).SetAsString(Q_Retorno->FieldByName(QLatin1String(ir)).AsString().trimmed());
    Q_Ocorrencia->Open();
    // The headings are set after every opening, and a column that is not found is skipped.
    if (TField* f = Q_Ocorrencia->FindField(QStringLiteral("CODIGO")))
        f->DisplayLabel = QStringLiteral("Código");
    if (TField* f = Q_Ocorrencia->FindField(QStringLiteral("DESCRICAO")))
        f->DisplayLabel = QStringLiteral("Descrição");
}

int TF_Processar_Retorno::BancoOcorrencias() const
{
    const TField& banco = Q_Retorno->FieldByName(QStringLiteral("CODIGO_BANCO"));
    // Layouts whose rows carry no bank code are the bank's own files.
    return banco.IsNull() ? CodigoBanco() : banco.AsInteger();
}

// The first request for a bank loads all its descriptions and later ones are answered from memory.
// A bank without rows is remembered too, as an empty table, so it is not queried again. An unknown
// code gives an empty text, and codigo must match the stored code exactly, since nothing is
// trimmed here.
QString TF_Processar_Retorno::DescricaoOcorrencia(int banco, const QString& codigo)
{
    auto lidas = descricoes_.find(banco);
    if (lidas == descricoes_.end()) {
        TQuery q;
        q.DatabaseName = databaseName_;
        q.SetSQLText(QStringLiteral("SELECT /*PRG# 3756*/ O.CODIGO, O.DESCRICAO FROM KORVU_FIN.OCORRENCIA_RETORNO O"
                                    " WHERE O.CODIGO_BANCO = :CODIGO_BANCO"));
        q.ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(banco);
        q.Open();
        QHash<QString, QString> textos;
        // The fields are looked up once, and each gives the value of the current row as the loop
        // advances.
        const TField& c = q.FieldByName(QStringLiteral("CODIGO"));
        const TField& d = q.FieldByName(QStringLiteral("DESCRICAO"));
        for (q.First(); !q.Eof(); q.Next())
            textos.insert(c.AsString(), d.AsString());
        lidas = descricoes_.insert(banco, textos);
    }
    return lidas->value(codigo);
}

namespace {

// Where an outcome is written: the payment items, or the transfers sent in the same file. An
// item's answer is its life cycle's move, asked with the item locked before the write; a
// transfer has none of its own, and its row keeps a final answer it already has.
struct TDestino {
    // These names go into the SQL text itself, since tables and columns cannot be bound as
    // parameters. condicao follows the key comparison, so it must begin with its own AND or be
    // empty.
    const char* tabela;
    const char* chave;
    const char* condicao;
};
const TDestino kItem = {"KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO", "SEQUENCIAL_ITEM_PAGAMENTO", ""};
// A stored 'A' gives way to a new 'O', but not to another 'A', and a stored 'O' gives way to
// nothing. NVL is needed for rows without an answer: NULL NOT IN (...) is not true in SQL, so they
// would never be updated.
const TDestino kTransferencia = {"KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA", "ID_ITEM_PAGAMENTO_TRANSF",
                                 "\n   AND NVL(RETORNO, ' ') NOT IN ('O', :RETORNO)"};

// The statements of one processing run on a destination, prepared once for all its rows.
class TAplicacao {
public:
    // For transfers :RETORNO stands twice in the update, in SET and in the condition, and both
    // take the value bound by that name.
    TAplicacao(const QString& databaseName, const TDestino& destino)
    {
        atualiza_.DatabaseName = existe_.DatabaseName = databaseName;
        atualiza_.SetSQLText(QStringLiteral("UPDATE /*PRG# 3756*/ %1\n"
                                            "   SET RETORNO = :RETORNO, SITUACAO_RETORNO = :SITUACAO_RETORNO,\n"
                                            "       DATA_RETORNO = :DATA_RETORNO, OCORRENCIA_RETORNO = :OCORRENCIA_RETORNO\n"
                                            " WHERE %2 = :NUMERO%3")
                                 .arg(QLatin1String(destino.tabela), QLatin1String(destino.chave), QLatin1String(destino.condicao)));
        atualiza_.Prepare();
        existe_.SetSQLText(QStringLiteral("SELECT /*PRG# 3756*/ 1 N FROM %1 WHERE %2 = :NUMERO")
                               .arg(QLatin1String(destino.tabela), QLatin1String(destino.chave)));
        existe_.Prepare();
    }

    // Writes the outcome ('O' final, paid or rejected; 'A' a scheduling that a later payment
    // confirmation may still answer); the rows written.
    int Aplica(qint64 numero, const QString& retorno, const QString& situacao, const QVariant& data, const QString& ocorrencias)
    {
        atualiza_.ParamByName(QStringLiteral("RETORNO")).SetAsString(retorno);
        atualiza_.ParamByName(QStringLiteral("SITUACAO_RETORNO")).SetAsString(situacao);
        if (data.isNull())
            atualiza_.ParamByName(QStringLiteral("DATA_RETORNO")).Clear();
        else
            atualiza_.ParamByName(QStringLiteral("DATA_RETORNO")).SetAsDate(data.toDate());
        atualiza_.ParamByName(QStringLiteral("OCORRENCIA_RETORNO")).SetAsString(ocorrencias);
        atualiza_.ParamByName(QStringLiteral("NUMERO")).SetAsInteger(numero);
        atualiza_.ExecSQL();
        // Zero has two meanings for a transfer: no row with that key, or a row whose answer the
        // condition protects. Existe tells them apart.
        return atualiza_.RowsAffected();
    }

    bool Existe(qint64 numero)
    {
        existe_.Close();
        existe_.ParamByName(QStringLiteral("NUMERO")).SetAsInteger(numero);
        existe_.Open();
        return !existe_.IsEmpty();
    }

private:
    TQuery atualiza_;
    TQuery existe_;
};

}  // namespace

// Each review row ends in exactly one place: one of the five counters or the Recusas list. Rows
// are settled in the order of the checks below, and a refused row does not stop the others. An
// exception leaves before the commit, which comes only after the last row.
TResultadoProcessamento TF_Processar_Retorno::ProcessaRetorno()
{
    TResultadoProcessamento r;
    // Without an open review the result is all zeros and the database is not touched.
    if (!Q_Retorno->Active())
        return r;
    Q_Retorno->CheckBrowseMode();
    TDatabase* banco = TDatabase::FindDatabase(databaseName_);
    if (!banco)
        throw Exception(QStringLiteral("Banco de dados %1 não encontrado").arg(databaseName_));
    // Column positions are resolved once. The loop then reads by row and column, without moving
    // the review's current record and so without refreshing the occurrences for each row.
    auto coluna = [this](const char* nome) { return Q_Retorno->FieldByName(QLatin1String(nome)).Index(); };
    const int cProcessar = coluna("PROCESSAR"), cSituacao = coluna("SITUACAO"), cItem = coluna("SEQUENCIAL_ITEM_PAGAMENTO"),
              cTransferencia = coluna("ID_ITEM_PAGAMENTO_TRANSF"), cAgendamento = coluna("AGENDAMENTO"), cData = coluna("DATA_PAGAMENTO");
    const int cIr[] = {coluna("IR1"), coluna("IR2"), coluna("IR3"), coluna("IR4"), coluna("IR5")};

    // The payment items' answers are their life cycle's moves, on the host's database.
    const CicloVida::TNoBanco noBanco(databaseName_);
    // The transaction starts before the first item is locked, so the lock, the check and the write
    // of an item belong together and end with the same commit.
    TTransactionGuard transacao(*banco);
    TAplicacao aplicaItem(databaseName_, kItem), aplicaTransferencia(databaseName_, kTransferencia);
    for (int i = 0; i < Q_Retorno->RecordCount(); ++i) {
        auto valor = [&](int c) { return Q_Retorno->RowValue(i, c); };
        const QString situacao = valor(cSituacao).toString().trimmed();
        // Rows without a payment, and after them the ones ruled out by the review, are counted
        // before the PROCESSAR mark is looked at, so they are reported even when unmarked.
        if (situacao == QString::fromUtf8(kSituacaoNaoEncontrado)) {
            ++r.NaoEncontrados;
            continue;
        }
        if (situacao == QString::fromUtf8(kSituacaoNaoAplicavel)) {
            ++r.Recusados;
            continue;
        }
        // Only marked rows with OK or REJEITADO go on. An OK row with PROCESSAR at 0 counts as
        // having no result.
        if (valor(cProcessar).toInt() != 1 || (situacao != u"OK" && situacao != u"REJEITADO")) {
            ++r.SemResultado;
            continue;
        }
        // The row the review found, by its key (the number the record shows may name another).
        const bool transferencia = !valor(cTransferencia).isNull();
        // The transfer key decides the destination: when a row has both keys, the transfer is
        // written and the item is left alone.
        const QVariant chave = transferencia ? valor(cTransferencia) : valor(cItem);
        if (chave.isNull()) {
            ++r.NaoEncontrados;
            continue;
        }
        const qint64 numero = chave.toLongLong();
        // Each reader marks its scheduled rows: a file may schedule some payments and confirm others.
        const bool agendado = situacao == u"OK" && valor(cAgendamento).toInt() == 1;
        // OK with AGENDAMENTO 1 gives 'A' and AGENDADO; OK with 0 gives 'O' and PAGO; REJEITADO
        // gives 'O' and REJEITADO whatever AGENDAMENTO holds.
        const QString retorno = agendado ? QStringLiteral("A") : QStringLiteral("O");
        const QString resultado = situacao == u"REJEITADO" ? situacao
                                  : agendado                ? QStringLiteral("AGENDADO")
                                                            : QStringLiteral("PAGO");
        // Blank codes are left out, so "00", blank and "BD" are stored as "00 BD".
        QStringList codigos;
        for (int c : cIr) {
            const QString codigo = valor(c).toString().trimmed();
            if (!codigo.isEmpty())
                codigos << codigo;
        }
        // A rejection has no payment date: the null clears DATA_RETORNO and leaves the date empty
        // in the result line.
        const QVariant data = situacao == u"OK" ? valor(cData) : QVariant();
        bool aplicado = false, encontrado = false;
        if (transferencia) {
            aplicado = aplicaTransferencia.Aplica(numero, retorno, resultado, data, codigos.join(u' ')) > 0;
            // The second query runs only when the update wrote nothing, to tell a transfer already
            // answered from one that does not exist.
            encontrado = aplicado || aplicaTransferencia.Existe(numero);
        } else {
            // The item locked and asked whether it may take the answer: another processing may
            // have answered it since the review.
            CicloItemPagamento::Trava({numero});
            // The item is read after the lock, never before: a state read earlier could change
            // before the write.
            const CicloItemPagamento::TItem item = CicloItemPagamento::Le(numero);
            encontrado = item.Existe;
            if (item.Existe) {
                const CicloItemPagamento::TOperacao operacao = CicloItemPagamento::OperacaoDoRetorno(resultado);
                const QString recusa = CicloItemPagamento::Recusa(item, operacao);
                // An empty refusal means the move is allowed. A refusal because this same result
                // is already registered falls through, and the row is counted in JaAplicados since
                // the item exists.
                if (recusa.isEmpty())
                    aplicado = aplicaItem.Aplica(numero, retorno, resultado, data, codigos.join(u' ')) > 0;
                else if (!CicloItemPagamento::JaRegistrado(item, operacao)) {
                    // The reason is kept for the message, and the row skips the counters below.
                    r.Recusas << recusa;
                    continue;
                }
            }
        }
        if (aplicado) {
            ++r.Aplicados;
            // One line per written row, with key, result, date and codes separated by tabs; the
            // date may be empty but its tab stays, so the columns keep their places.
            r.Linhas << QStringList{QString::number(numero), resultado,
                                    data.isNull() ? QString() : DateToStr(data.toDate()), codigos.join(u' ')}
                            .join(u'\t');
        } else if (encontrado) {
            ++r.JaAplicados;
        } else {
            ++r.NaoEncontrados;
        }
    }
    // Nothing written above is final before this point, and the counters are returned only once
    // the commit has gone through.
    transacao.Commit();
    return r;
}
