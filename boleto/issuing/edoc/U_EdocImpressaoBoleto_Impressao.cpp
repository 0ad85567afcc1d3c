// Stored boletos: extracting the newest PDF of a title, opening or printing it, merging the
// PDFs of a run, the invoice-driven entry and the direct print run.
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"

#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/forms/BolArquivoPDF.h"
#include "platform/com/PDFSplitMerge.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "shared/U_KORVU.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QString TF_eDocImpressaoBoleto::NomeArquivoBoleto(double SequencialTitulo)
{
    return QStringLiteral("Tit") + QString::number(SequencialTitulo, 'f', 0) +
           QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".pdf");
}

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo)
{
    try {
        TQuery q;
        q.SetSQLText(QStringLiteral("/*PRG# 0000*/ SELECT BOLETO_IMPRESSO, NOME_ARQUIVO FROM KORVU_FIN.TITULO_RECEBER_BOLETO"
                                    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
        q.ParamByName(QStringLiteral("SEQ")).SetAsFloat(SequencialTitulo);
        q.Open();
        if (q.IsEmpty())
            return QString();
        QString nome = q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed();
        // A stored name is data: only a plain file name in the user's boleto folder.
        nome = NomeArquivoPdfSeguro(nome.isEmpty() ? NomeArquivoBoleto(SequencialTitulo) : QFileInfo(nome).fileName());
        const QString caminho = QDir(BolPastaPDF()).filePath(nome);
        GravaArquivoPrivado(caminho, q.FieldByName(QStringLiteral("BOLETO_IMPRESSO")).AsBytes());
        return caminho;
    } catch (const std::exception&) {
        return QString();
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar)
{
    try {
        const QString caminho = carregarBoleto(SequencialTitulo);
        if (caminho.isEmpty())
            return false;
        return AbrirArquivo(caminho, !Visualizar);
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos)
{
    try {
        TQuery q;
        q.SetSQLText(QStringLiteral("/*PRG# 0000*/ SELECT MODO_EMISSAO_DOCUMENTO_EDOC FROM KORVU_RH.FUNCIONARIO"
                                    " WHERE TRIM(USERNAME) = TRIM(USER)"));
        q.Open();
        const QString modo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("MODO_EMISSAO_DOCUMENTO_EDOC")).AsString();
        QStringList arquivos;
        for (const QString& b : Boletos)
            if (!b.trimmed().isEmpty())
                arquivos << b;
        if (arquivos.isEmpty())
            return false;  // nothing that could be merged, opened or printed
        // The merge lies with the boletos, in the user's private folder, under a name of this
        // run's own ("Merge.pdf", "Merge-2.pdf", ...): two runs at once never print each other's.
        const QString saida = GravaArquivoPrivadoNovo(BolPastaPDF(), QStringLiteral("Merge.pdf"), QByteArray());
        TCPDFSplitMergeObj::Merge(arquivos, saida);
        ArquivoMesclado = saida;
        return AbrirArquivo(saida, !(modo == u"V" || Imprimir == 0));
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel, bool SomenteGerado)
{
    return GerarBoleto(QStringLiteral("A"), Operacao == opVisualizar ? QStringLiteral("I") : QStringLiteral("N"), 0, QDate::currentDate(),
                       QString(), false, Enviar, SomenteLinhaDigitavel, SomenteGerado);
}

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick()
{
    TQuery& q = *Q_Impressao_Boleto_Laser;
    q.Close();
    q.SetSQLText(sql_boleto_laser);
    AlternaBlocoSQL(q, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    AlternaBlocoSQL(q, {QStringLiteral("CRITERIO-01")}, true);
    q.AddSQL(QStringLiteral(" ORDER BY t.nota_saida "));
    q.ParamByName(QStringLiteral("DATA_BASE")).Value = DataServidor();
    q.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    q.Open();

    ConferirPrimeiraLinha(true);  // whatever the supplier's authorization code
    AbrirParametrosEmpresa();

    for (q.First(); !q.Eof(); q.Next()) {
        IniciarTituloDaLinha();
        if (q.FieldByName(QStringLiteral("UTILIZA_COBREBEMX")).AsInteger() == 1) {
            ImprimirBoletoCobreBemX(0);
            return;
        }
        // No approval check, no stored boleto, no homologation and no PIX location: the boleto
        // goes to paper as the engine fills it.
        PreencherBoleto(0, true);
        PreencherPix();
        if (Imprimir != 0)
            bolBoleto->Imprimir();
        else
            bolBoleto->Visualizar();
    }
}
