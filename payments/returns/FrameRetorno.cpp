#include "payments/returns/FrameRetorno.h"

#include "host/forms/U_Processar_Retorno.h"
#include "payments/returns/LinhaRevisao.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QToolButton>

namespace Retorno {

void TDialetoRetorno::Fim(TExecucaoRetorno& e) { e.Form.b_processa->setEnabled(true); }

void RecusaRemessa()
{
    MessageDlg(QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"), mtWarning, mbOK);
    Abort();
}

void ConfereTrailer(const TArquivoRetorno& arquivo, const TCampoArquivo& tipo, const QString& tipoTrailer)
{
    int ultima = arquivo.QuantidadeLinhas() - 1;
    while (ultima >= 0 && arquivo.Registro(ultima).Texto().trimmed().remove(QChar(0x1A)).isEmpty())
        --ultima;
    if (ultima < 0)
        return;
    const TRegistroRetorno& r = arquivo.Registro(ultima);
    if (r.Campo(tipo) != tipoTrailer)
        throw Exception(QStringLiteral("Arquivo de retorno incompleto: a linha %1, a última do arquivo, não é o registro final (trailer). "
                                       "Peça ao banco o arquivo completo.")
                            .arg(r.Linha()));
}

bool Consulta(const QStringList& sql, const QString& parametro, const QVariant& valor, QVariantMap* linha)
{
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    for (const QString& l : sql)
        q.AddSQL(l);
    q.ParamByName(parametro).Value = valor;
    try {
        q.Open();
    } catch (const Exception& e) {
        // The database failed: the payment may well exist, so this is no "not found".
        throw Exception(QStringLiteral("Não foi possível localizar o pagamento no banco de dados: %1").arg(e.Message));
    }
    if (q.IsEmpty())
        return false;
    if (linha)
        for (const QString& nome : q.FieldNames())
            linha->insert(nome.toUpper(), q.FieldByName(nome).Value());
    return true;
}

const QStringList& SqlTransferencia()
{
    static const QStringList sql = {QStringLiteral("Select /*PRG# 7327*/ rownum from korvu_fin.item_pagamento_transferencia "),
                                    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
                                    QStringLiteral("   and (retorno <> 'O' or retorno is null) ")};
    return sql;
}

const QStringList& SqlModalidadeItem()
{
    static const QStringList sql = {
        QStringLiteral("Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from korvu_fin.item_pagamento_eletronico "),
        QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
        QStringLiteral("   and (retorno <> 'O' or retorno is null) ")};
    return sql;
}

bool ChaveNumerica(const QString& texto, qint64& chave)
{
    const QString t = texto.trimmed();
    bool ok = false;
    chave = t.toLongLong(&ok);
    return ok;
}

QDate DataAceita(const QDate& data, const QString& texto)
{
    if (!data.isValid())
        throw Exception(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return data;
}

void ProcessaRetorno(TF_Processar_Retorno** variavel, TDialetoRetorno& dialeto)
{
    TF_Processar_Retorno& form = **variavel;
    TQuery& revisao = *form.Q_Retorno;

    // The file is read before the review is emptied only to know it can be: an unreadable file
    // still leaves the review empty, as a run that begins always does.
    QString falhaLeitura;
    TArquivoRetorno arquivo;
    try {
        arquivo = TArquivoRetorno::Le(form.Edit2->text());
    } catch (const Exception& e) {
        falhaLeitura = e.Message;
    }
    TExecucaoRetorno e{form, arquivo, 0, QString()};
    dialeto.Inicio(e);

    revisao.Close();
    revisao.Open();
    if (!revisao.IsEmpty())
        revisao.Delete();
    if (!falhaLeitura.isEmpty())
        throw Exception(falhaLeitura);

    form.repaint();
    dialeto.ConfereArquivo(e);
    dialeto.TipoRetornoInicial(e);
    const int linhas = arquivo.QuantidadeLinhas();
    int i = 0;
    try {
        i = dialeto.Cabecalho(e);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& erro) {
        throw Exception(QStringLiteral("Linha 1 do arquivo de retorno (cabeçalho): %1").arg(erro.Message));
    }
    TLinhaRevisao linha(revisao);
    for (; i < linhas; ++i) {
        if (dialeto.LimitadoPelaContagem() && e.Detalhes >= linhas - 2)
            break;
        const TRegistroRetorno& r = arquivo.Registro(i);
        try {
            if (!dialeto.Detalhe(e, r))
                continue;
            TItemRetorno item;
            if (!dialeto.Localiza(e, r, item)) {
                ++e.Detalhes;
                continue;
            }
            revisao.Append();
            try {
                linha.Inteiro("ID", e.Detalhes + 1);
                dialeto.Preenche(e, r, item, linha);
                revisao.Post();
            } catch (...) {
                revisao.Cancel();
                throw;
            }
            ++e.Detalhes;
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& erro) {
            throw Exception(QStringLiteral("Linha %1 do arquivo de retorno: %2").arg(r.Linha()).arg(erro.Message));
        }
    }
    revisao.First();
    dialeto.Fim(e);
}

}  // namespace Retorno
