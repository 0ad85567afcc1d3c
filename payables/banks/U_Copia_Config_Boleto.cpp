/*
 * Asks for a destination bank and copies one barcode type, with its field layout, to it. The
 * caller sets idTipoCodBarOrigem before the user confirms; the bank code is typed or searched for,
 * and its name is shown beside it as a check for the user. B_OKClick looks the code up once more
 * and then calls CopiaTipoCodBar, which writes the type row and its field rows in one transaction.
 * That method is static and uses none of the dialog's state, so it can run without the dialog.
 */
#include "payables/banks/U_Copia_Config_Boleto.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/ControlesDados.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/data/TDatabase.h"
#include "shared/U_KORVU.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Copia_Config_Boleto"));
    setWindowTitle(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    auto* form = new QFormLayout(Panel_Client);
    L_BancoOrigem = new QLabel(Panel_Client);
    L_BancoOrigem->setObjectName(QStringLiteral("L_BancoOrigem"));
    L_TipoCodBarOrigem = new QLabel(Panel_Client);
    L_TipoCodBarOrigem->setObjectName(QStringLiteral("L_TipoCodBarOrigem"));
    for (QLabel* l : {L_BancoOrigem, L_TipoCodBarOrigem})
        l->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    edtBanco = new QLineEdit(Panel_Client);
    edtBanco->setObjectName(QStringLiteral("edtBanco"));
    // Only zero to three digits get through, so toInt gives 0 to 999, and an empty edit gives 0,
    // which edtBancoExit takes as no bank.
    edtBanco->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edtBanco));
    edtBanco->setMaximumWidth(70);
    b_banco = new QToolButton(Panel_Client);
    b_banco->setObjectName(QStringLiteral("b_banco"));
    b_banco->setText(QStringLiteral("..."));
    Label36 = new QLabel(Panel_Client);
    Label36->setObjectName(QStringLiteral("Label36"));
    auto* destino = new QHBoxLayout;
    destino->addWidget(edtBanco);
    destino->addWidget(b_banco);
    destino->addWidget(Label36, 1);
    form->addRow(QStringLiteral("Banco Origem"), L_BancoOrigem);
    form->addRow(QStringLiteral("Tipo CodBar"), L_TipoCodBarOrigem);
    form->addRow(QStringLiteral("Banco Destino"), destino);
    Q_ExecCopia = new TQuery(this);
    connect(b_banco, &QToolButton::clicked, this, Guarded([this] { b_bancoClick(); }));
    // Qt emits editingFinished on Enter or loss of focus, not on setText; that is why b_bancoClick
    // calls edtBancoExit itself.
    connect(edtBanco, &QLineEdit::editingFinished, this, Guarded([this] { edtBancoExit(); }));
    LigaPesquisaF3(edtBanco, b_banco);
    resize(560, 190);
}

TF_Copia_Config_Boleto::~TF_Copia_Config_Boleto() = default;

void TF_Copia_Config_Boleto::b_bancoClick()
{
    // The pattern is compared with the upper-cased name, so its letters must be in upper case to
    // match.
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral("/*PRG #3564*/ SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVU_FIN.BANCO"
                                                       " WHERE UPPER(NOME) LIKE :wordsearch ORDER BY NOME"));
    const QVariant codigo = PesquisaPorPalavra(2);
    if (codigo.isNull())
        return;
    // The code arrives as a variant and is rounded to a whole number, so 12.0 is written as "12"
    // and the text keeps to digits.
    edtBanco->setText(QString::number(qRound64(TField::VariantToDouble(codigo))));
    edtBancoExit();
}

void TF_Copia_Config_Boleto::edtBancoExit()
{
    // An empty edit or a typed 0 clears the name without a query; other codes are looked up by
    // CODIGO_BANCO.
    const int codigo = edtBanco->text().toInt();
    Label36->setText(codigo != 0 ? BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                              QString(), codigo)
                                       .toString()
                                 : QString());
}

// Copies the type row first and its fields after it, so that the fields can carry the new type's
// key, which is also the result. A source type that does not exist gives 0, and nothing is
// written.
double TF_Copia_Config_Boleto::CopiaTipoCodBar(double idTipoCodBarOrigem, double codigoBancoDestino)
{
    TQuery origem;
    origem.SetSQLText(QStringLiteral("/*PRG #3564*/ SELECT DESCRICAO FROM KORVU_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem"));
    origem.ParamByName(QStringLiteral("id_tipo_codbar_origem")).SetAsFloat(idTipoCodBarOrigem);
    origem.Open();
    if (origem.IsEmpty())
        return 0;
    // Opened only once the source is known to exist. Leaving before Commit, for instance when an
    // insert throws, undoes the type together with the fields already copied.
    TTransactionGuard transacao(*origem.Database());
    // Drawn before the inserts because the type row and each field row need the same key.
    const double novo = ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TIPO_CODBAR"));
    TQuery tipo;
    tipo.SetSQLText(QStringLiteral("/*PRG #3564*/ INSERT INTO KORVU_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
                                   " VALUES (:id, :Codigo_Banco_Destino, :descricao, NULL)"));
    tipo.ParamByName(QStringLiteral("id")).SetAsFloat(novo);
    tipo.ParamByName(QStringLiteral("Codigo_Banco_Destino")).SetAsFloat(codigoBancoDestino);
    // Handed over as a variant, without a conversion to text, so a null description can stay null.
    tipo.ParamByName(QStringLiteral("descricao")).Value = origem.FieldByName(QStringLiteral("DESCRICAO")).Value();
    tipo.ExecSQL();
    TQuery campos;
    // Read in key order, so the new keys are drawn in the same order as the originals' keys.
    campos.SetSQLText(QStringLiteral("/*PRG #3564*/ SELECT ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO FROM KORVU_FIN.CONFIG_BOLETO"
                                     " WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem ORDER BY SEQUENCIAL_CONFIG_BOLETO"));
    campos.ParamByName(QStringLiteral("id_tipo_codbar_origem")).SetAsFloat(idTipoCodBarOrigem);
    campos.Open();
    TQuery campo;
    campo.SetSQLText(QStringLiteral("/*PRG #3564*/ INSERT INTO KORVU_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO,"
                                    " ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)"
                                    " VALUES (:sequencial, :id, :Codigo_Banco_Destino, :ORDEM, :DESCRICAO, :NOME_CAMPO, :POSICAO, :TAMANHO, :TIPO)"));
    for (campos.First(); !campos.Eof(); campos.Next()) {
        // Each copied field gets a key of its own, while the type key and the bank are the same
        // for the whole loop.
        campo.ParamByName(QStringLiteral("sequencial")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_CONFIG_BOLETO")));
        campo.ParamByName(QStringLiteral("id")).SetAsFloat(novo);
        campo.ParamByName(QStringLiteral("Codigo_Banco_Destino")).SetAsFloat(codigoBancoDestino);
        // Each name serves both as a column of the SELECT and as a parameter of the INSERT; a
        // column added to the layout has to go into both statements and this list.
        for (const char* c : {"ORDEM", "DESCRICAO", "NOME_CAMPO", "POSICAO", "TAMANHO", "TIPO"})
            campo.ParamByName(QString::fromLatin1(c)).Value = campos.FieldByName(QString::fromLatin1(c)).Value();
        campo.ExecSQL();
    }
    // Comes after the last field, so a type is not committed with only part of its layout.
    transacao.Commit();
    return novo;
}

void TF_Copia_Config_Boleto::B_OKClick()
{
    const QString digitado = edtBanco->text().trimmed();
    // The code is looked up again here, whatever the name label shows. Empty text skips the query
    // and gives a null, so it ends in the same message as an unknown bank, with nothing between
    // the parentheses.
    const QVariant destino = digitado.isEmpty() ? QVariant()
                                                : BuscaValor(QStringLiteral("KORVU_FIN.Banco"), QStringLiteral("CODIGO_BANCO"),
                                                             QStringLiteral("CODIGO_BANCO"), QString(), digitado.toInt());
    if (destino.isNull()) {
        MessageBox(QStringLiteral("Banco Destino informado (%1) não encontrado !\nInforme um Banco válido!").arg(digitado),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        // The dialog stays open with the focus on the code, ready for another try.
        edtBanco->setFocus();
        return;
    }
    try {
        CopiaTipoCodBar(idTipoCodBarOrigem, TField::VariantToDouble(destino));
    } catch (const EAbort&) {
        // An abort is passed on without a message; this handler has to stand before the general
        // one, which would otherwise report it as a failed copy.
        throw;
    } catch (const Exception& e) {
        // Nothing of the copy stays: its transaction was undone.
        MessageBox(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\n\n") + e.Message, QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
    }
    TFilter::B_OKClick();
}
