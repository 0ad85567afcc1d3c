/*
 * Registers a title's boleto without a user, by driving the receivable's boleto dialog from code.
 * The title is checked first, then the dialog is prepared and its preview button triggered, and
 * the outcome is gathered from three places: the refusals collected by the host, the identifier in
 * the title's row and the path of the PDF the dialog wanted to open. Recusado comes from the
 * checks before the click; Falhou covers what goes wrong later and any Exception raised on the
 * way.
 */
#include "boleto/issuing/dialogs/RegistroBoletoHost.h"

#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/edoc/GeracaoBoletoHost.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/plugboleto/U_PlugBoleto.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "shared/U_KORVU.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringList>

namespace {

// The receivables list's side of the dialog: it only collects the refusals.
struct HostRegistro : BoletoDialogHost {
    QStringList Inconsistencias;
    void InsereInconsistencia(double, const QString& mensagem) override { Inconsistencias << mensagem; }
};

// Reads one column of the title as trimmed text. The 'f', 0 format matters for the key: by default
// QString::number would turn 1234567 into "1.23457e+06", which matches no title.
QString Coluna(double titulo, const QString& coluna)
{
    return BuscaValor(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), coluna, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(),
                      QString::number(titulo, 'f', 0))
        .toString()
        .trimmed();
}

}  // namespace

TResultadoRegistroHost RegistrarBoletoHost(double Titulo, const QString& Justificativa, const QString& Pasta, TRegistroBoletoHost& Resultado)
{
    Resultado = {};
    const QString numero = QString::number(Titulo, 'f', 0);
    try {
        if (Coluna(Titulo, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).isEmpty()) {
            Resultado.Mensagem = QStringLiteral("O título %1 não existe.").arg(numero);
            return TResultadoRegistroHost::Recusado;
        }
        // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after
        // it.
        HostRegistro host;
        TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(&host);
        QString aberto;
        // Stands in for opening the PDF in a viewer: it only keeps the path and reports whether
        // the file exists.
        dialogo.F_eDocImpressaoBoleto->AbrirArquivo = [&aberto](const QString& caminho, bool) {
            aberto = caminho;
            return QFileInfo(caminho).isFile();
        };
        dialogo.setSequencialTitulo(Titulo);
        const QString tipo = dialogo.TipoRemessaTitulo();
        if (tipo != u"PM" && tipo != u"PA" && tipo != u"PB") {
            Resultado.Mensagem = QStringLiteral("O título %1 não é de registro de boletos: a conta de cobrança não tem o tipo de remessa"
                                                " PM ou PA e a espécie de cobrança não tem convênio de registro.")
                                     .arg(numero);
            return TResultadoRegistroHost::Recusado;
        }
        dialogo.FormShow();
        // Without a justification the boleto carries the original value on a locked base date,
        // the dialog's mode that asks for none.
        if (Justificativa.trimmed().isEmpty())
            dialogo.habilitaOpcaoValorDocumento(true);
        dialogo.mmJustificativa->setPlainText(Justificativa);
        dialogo.ImpressaoBoletoPelaTelaTituloReceber = true;
        dialogo.B_VisualizaClick();
        // Read again from the title's row after the click. It is filled even when refusals follow,
        // so a Falhou result can still carry an identifier.
        Resultado.IdIntegracao = Coluna(Titulo, QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
        if (!host.Inconsistencias.isEmpty()) {
            Resultado.Mensagem = host.Inconsistencias.join(u'\n');
            return TResultadoRegistroHost::Falhou;
        }
        if (Resultado.IdIntegracao.isEmpty()) {
            Resultado.Mensagem = QStringLiteral("O boleto do título %1 não foi registrado: o serviço não devolveu o seu identificador.").arg(numero);
            return TResultadoRegistroHost::Falhou;
        }
        // The status is asked for before the PDF is checked, so the caller gets it even when the
        // file is missing.
        Resultado.Situacao = ConsultarSituacaoBoleto(dialogo.Q_SolicitaPlugBoleto.get()).situacao;
        if (aberto.isEmpty()) {
            Resultado.Mensagem = QStringLiteral("O boleto do título %1 foi registrado (%2), mas o PDF do serviço não foi gravado.")
                                     .arg(numero, Resultado.IdIntegracao);
            return TResultadoRegistroHost::Falhou;
        }
        // Without a target folder the result is the path the dialog produced; otherwise it is what
        // the copy returns.
        Resultado.Arquivo = Pasta.isEmpty() ? aberto : CopiaBoletoParaPasta(aberto, Pasta);
        return TResultadoRegistroHost::Registrado;
    } catch (const EAbort&) {
        // An abort gets its own message, as cancelling is not reported with the exception's text.
        Resultado.Mensagem = QStringLiteral("Registro do boleto do título %1 cancelado.").arg(numero);
    } catch (const Exception& e) {
        Resultado.Mensagem = e.Message;
    }
    return TResultadoRegistroHost::Falhou;
}
