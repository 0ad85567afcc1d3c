#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class TBolRegrasBanco;
class TBolTitulo;

// The one place where the engine finds a bank's rules, by the bank's three-digit code.
// The table of banks lives in banks/BolRegistroBancos.cpp.

// The rule class of a code ("341"); nullptr when the engine has none.
const TBolRegrasBanco* BolRegrasBanco(QStringView Codigo);
// Every code with a rule class, ascending.
QStringList BolBancosDisponiveis();

// The code a dispatch looks for: the account's code zero-filled to three digits ("000" when empty).
QString BolCodigoDespacho(const QString& CodigoBanco);

// Dispatches with the engine's messages; every failure raises Exception.
QString BolNomeBanco(const QString& CodigoBanco);
QString BolDigitoNossoNumero(const TBolTitulo& Titulo);
QString BolCampoLivreCodigoBarra(const TBolTitulo& Titulo);
// The boleto forms ask the bank for its printed texts but raise nothing when it has no class or
// no such operation: the texts then keep the values the form prepared, and the result is false.
bool BolFormatarBoleto(const TBolTitulo& Titulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                       QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco);
