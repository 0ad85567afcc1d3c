/*
 * Keeps the receiver's data, the log and the link to one PSP, and turns payment data into static
 * and dynamic BR Code payloads. Client and PSP point at each other; SetPSP changes both pointers
 * together, and the destructor of either one clears the pointer the other holds. Both payload
 * builders log the call, gather the faults of the input, raise them as one message, and only then
 * fill a TPixBRCode. Log lines are masked with the linked PSP's credentials before the hook or the
 * file gets them.
 */
#include "boleto/engine/pix/TPixCDLoc.h"

#include "boleto/engine/pix/PixBRCode.h"
#include "boleto/engine/pix/PixLog.h"
#include "boleto/engine/pix/TPixCDPSP.h"

TPixCDLoc::TPixCDLoc(QObject* AOwner) : QObject(AOwner) {}

TPixCDLoc::~TPixCDLoc()
{
    if (psp_)
        psp_->pixCD_ = nullptr;
}

// Logs while psp_ is still the old PSP, so the line is masked with that one's credentials. A null
// Valor only unlinks.
void TPixCDLoc::SetPSP(TPixCDPSP* Valor)
{
    if (Valor == psp_)
        return;
    RegistrarLog(Valor ? QStringLiteral("Atribuindo PSP: %1, Nome: %2").arg(QLatin1String(Valor->metaObject()->className()), Valor->objectName())
                       : QStringLiteral("Atribuindo PSP: Nil"));
    if (psp_)
        psp_->pixCD_ = nullptr;
    // A PSP serves one client at a time: if A holds it and B calls SetPSP, A's psp_ becomes null
    // before B takes it.
    if (Valor && Valor->pixCD_ && Valor->pixCD_ != this)
        Valor->pixCD_->psp_ = nullptr;
    psp_ = Valor;
    if (psp_)
        psp_->pixCD_ = this;
}

// Called from the PSP's destructor, so only this side is cleared. By then the derived part is gone
// and className() gives TPixCDPSP.
void TPixCDLoc::RemoverPSP(TPixCDPSP* Valor)
{
    if (Valor != psp_)
        return;
    RegistrarLog(QStringLiteral("Removendo PSP: %1, Nome: %2").arg(QLatin1String(Valor->metaObject()->className()), Valor->objectName()));
    psp_ = nullptr;
}

void TPixCDLoc::RegistrarLog(const QString& ALinha, int aNivelLog)
{
    if (!GravaLog(aNivelLog))
        return;
    const QString linha = PixMascararSegredos(ALinha, psp_ ? psp_->Segredos() : QList<QByteArray>());
    bool tratado = false;
    if (QuandoGravarLog)
        QuandoGravarLog(linha, tratado);
    // GravaLog lets a line through for the hook at whatever level, so the level is tested again
    // for the file: with NivelLog 1 a level 2 line reaches the hook and stops here.
    if (tratado || NivelLog < aNivelLog)
        return;
    PixGravarArquivoLog(ArqLOG, linha);
}

void TPixCDLoc::Levantar(const QString& Mensagem)
{
    RegistrarLog(QStringLiteral("EPixException: ") + Mensagem);
    throw EPixException(Mensagem);
}

QString TPixCDLoc::GerarQRCodeEstatico(Currency Valor, const QString& infoAdicional, const QString& TxId)
{
    if (!psp_)
        Levantar(QStringLiteral("Componente PSP não atribuido"));
    return GerarQRCodeEstatico(psp_->ChavePIX(), Valor, infoAdicional, TxId);
}

QString TPixCDLoc::GerarQRCodeEstatico(const QString& ChavePix, Currency Valor, const QString& infoAdicional, const QString& TxId)
{
    RegistrarLog(QStringLiteral("GerarQRCodeEstatico( %1, %2, %3, %4 )").arg(Valor.ToPlain(2), ChavePix, infoAdicional, TxId), 2);
    QStringList faltas;
    if (Recebedor.Nome().isEmpty())
        faltas << QStringLiteral("Nome do Recebedor não informado");
    if (Recebedor.Cidade().isEmpty())
        faltas << QStringLiteral("Cidade do Recebedor não informada");
    if (ChavePix.trimmed().isEmpty())
        faltas << QStringLiteral("Chave Pix não informada");
    if (PixDetectarTipoChave(ChavePix) == tchNenhuma)
        faltas << QStringLiteral("Chave Pix inválida");
    if (!TxId.isEmpty()) {
        const QString erro = PixValidarTxId(TxId, 0, 25);
        if (!erro.isEmpty())
            faltas << erro;
    }
    if (!faltas.isEmpty())
        Levantar(faltas.join(u'\n'));
    TPixBRCode br;
    br.ChavePix = ChavePix;
    br.InfoAdicional = infoAdicional;
    br.TxId = TxId;
    br.NomeRecebedor = Recebedor.Nome();
    br.CidadeRecebedor = Recebedor.Cidade();
    br.CEPRecebedor = Recebedor.CEP();
    br.Valor = Valor;
    const QString payload = br.Gerar();
    RegistrarLog(QStringLiteral("   ") + payload, 2);
    return payload;
}

QString TPixCDLoc::GerarQRCodeDinamico(const QString& Location, const QString& TxID, Currency Valor)
{
    QStringList partes{Location};
    if (!TxID.isEmpty())
        partes << TxID;
    // Affects the log only: a zero amount is left out of this line but still goes to br.Valor
    // below.
    if (Valor > Currency())
        partes << Valor.ToPlain(2);
    RegistrarLog(QStringLiteral("GerarQRCodeDinamico( ") + partes.join(QStringLiteral(", ")) + QStringLiteral(" )"), 2);
    QStringList faltas;
    if (Recebedor.Nome().isEmpty())
        faltas << QStringLiteral("Nome do Recebedor não informado");
    if (Recebedor.Cidade().isEmpty())
        faltas << QStringLiteral("Cidade do Recebedor não informada");
    if (Location.trimmed().isEmpty())
        faltas << QStringLiteral("Campo obrigatório, não informado: %1").arg(QStringLiteral("URL"));
    if (!TxID.isEmpty()) {
        // Limits of 26 to 35 here, against 0 to 25 in the static code, so a txid accepted by one
        // is refused by the other.
        const QString erro = PixValidarTxId(TxID, 26, 35);
        if (!erro.isEmpty())
            faltas << erro;
    }
    if (!faltas.isEmpty())
        Levantar(faltas.join(u'\n'));
    TPixBRCode br;
    br.Dinamico = true;
    br.Location = Location;
    br.NomeRecebedor = Recebedor.Nome();
    br.CidadeRecebedor = Recebedor.Cidade();
    br.CEPRecebedor = Recebedor.CEP();
    br.Valor = Valor;
    const QString payload = br.Gerar();
    RegistrarLog(QStringLiteral("   ") + payload, 2);
    return payload;
}
