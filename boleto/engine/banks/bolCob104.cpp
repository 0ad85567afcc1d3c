#include "boleto/engine/banks/bolCob104.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/CobCaixa.h"
#include "boleto/engine/cobranca/TBolCobranca.h"
#include "platform/core/Exception.h"

namespace {

QString EspecieCaixa(TEspecieDocumento e)
{
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    default: return QString();
    }
}

}  // namespace

QString TBolBanco104::GetNomeBanco() const { return QStringLiteral("Caixa Econ. Federal"); }

QString TBolBanco104::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return DigitoModulo11(Zeros(ATitulo.NossoNumero, 17), 9, false);
}

QString TBolBanco104::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const QString n = Zeros(ATitulo.NossoNumero, 17);
    const QStringView v(n);
    QString campo;
    campo.reserve(25);
    if (c.Cedente7posicoes) {
        campo += Zeros(c.CodigoCedente, 7);
    } else {
        campo += Zeros(c.CodigoCedente, 6);
        campo += Zeros(c.DigitoCodigoCedente, 1);
    }
    campo += v.mid(2, 3);
    campo += v.mid(0, 1);
    campo += v.mid(5, 3);
    campo += v.mid(1, 1);
    campo += v.mid(8, 9);
    campo += QChar(u'0' + Modulo11Digito(campo, 9));
    return campo;
}

void TBolBanco104::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    AAgenciaCodigoCedente = Zeros(c.ContaBancaria.CodigoAgencia, 4) + u'/'
                            + Zeros(c.CodigoCedente, c.Cedente7posicoes ? 7 : 6) + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 17) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Esquerda(ATitulo.Carteira, 2);
    AEspecieDocumento = EspecieCaixa(ATitulo.EspecieDocumento);
    AUsoBanco = c.ContaBancaria.UsoBanco.trimmed();
}

bool TBolBanco104::GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const
{
    switch (ACobranca.LayoutArquivo) {
    case laCNAB240: return Cobranca::GerarRemessaCaixaCnab240(ACobranca, Remessa);
    case laCNAB400: return Cobranca::GerarRemessaCaixaCnab400(ACobranca, Remessa);
    default: return false;
    }
}

bool TBolBanco104::LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const
{
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    switch (Retorno.first().size()) {
    case 240:
        ACobranca.LayoutArquivo = laCNAB240;
        return Cobranca::LerRetornoCaixaCnab240(ACobranca, Retorno);
    case 400:
        ACobranca.LayoutArquivo = laCNAB400;
        return Cobranca::LerRetornoCaixaCnab400(ACobranca, Retorno);
    default:
        ACobranca.LayoutArquivo = laOutro;
        throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(Retorno.first().size()));
    }
}
