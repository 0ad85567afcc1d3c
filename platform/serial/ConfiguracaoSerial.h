#pragma once

#include <QSerialPort>
#include <QString>
#include <QVariant>

// The settings of a serial reader and how a workstation's stored settings change them.
//
// What a caller gives:
//  - the device's design values (TConfiguracaoSerial), in force until a stored row changes them;
//  - the stored row's six values as read from the database (TParametrosLeitor, QVariant as the
//    query gives them: number or text, null when the column is empty).
// AplicaParametrosLeitor returns the settings to open the port with. A value that is empty or
// that the table below does not know keeps the setting in force, so a half-filled row never
// turns into a setting nobody chose:
//   porta_leitor           the port name, unchanged (empty keeps the current port)
//   bits_segundos_leitor   2400, 4800, 9600, 14400, 19200, 38400
//   bits_dados_leitor      5, 6, 7, 8
//   Bits_Parada_leitor     1 one, 1.5 one and a half, 2 two
//   Paridade_leitor        "Nenhum", "Par", "Ímpar", "Marca", "Espaço"
//   Controle_Fluxo_leitor  "Nenhum", "Hardware", "Software"
// (The stop bits and the parity once fell back to two stop bits and space parity for any other
// value, an empty one included; a reader set up that way reads nothing.)
struct TConfiguracaoSerial {
    QString Porta;
    qint32 BitsSegundo = 9600;
    QSerialPort::DataBits BitsDados = QSerialPort::Data8;
    QSerialPort::StopBits BitsParada = QSerialPort::OneStop;
    QSerialPort::Parity Paridade = QSerialPort::NoParity;
    QSerialPort::FlowControl ControleFluxo = QSerialPort::NoFlowControl;

    bool operator==(const TConfiguracaoSerial&) const = default;
};

struct TParametrosLeitor {
    QVariant porta_leitor;
    QVariant bits_segundos_leitor;
    QVariant bits_dados_leitor;
    QVariant Bits_Parada_leitor;
    QVariant Paridade_leitor;
    QVariant Controle_Fluxo_leitor;
};

TConfiguracaoSerial AplicaParametrosLeitor(TConfiguracaoSerial atual, const TParametrosLeitor& p);

// The names the settings are shown with (the set-up dialog, the messages).
QString NomeParidade(QSerialPort::Parity p);
QString NomeControleFluxo(QSerialPort::FlowControl f);
QString NomeBitsParada(QSerialPort::StopBits s);
