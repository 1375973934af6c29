<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>Messages</name>
    <message><source>La connexion au serveur est perdue. Vérifiez le serveur et le réseau, puis réessayez : ce que vous avez saisi est gardé.</source><translation>انقطع الاتصال بالخادم. تحقق من الخادم والشبكة ثم أعد المحاولة: ما أدخلته محفوظ.</translation></message>
    <message><source>Un autre poste est en train de modifier ces données. Réessayez dans un instant.</source><translation>جهاز آخر بصدد تعديل هذه البيانات. أعد المحاولة بعد لحظة.</translation></message>
    <message><source>Ce client a été supprimé sur un autre poste : rien n&apos;a été enregistré.</source><translation>تم حذف هذا المتعامل من جهاز آخر: لم يُسجَّل أي شيء.</translation></message>
    <message><source>Cette opération a été supprimée sur un autre poste : rien n&apos;a été enregistré.</source><translation>تم حذف هذه العملية من جهاز آخر: لم يُسجَّل أي شيء.</translation></message>
    <message><source>Cette opération a été modifiée sur un autre poste depuis que vous l&apos;avez ouverte : votre modification n&apos;a pas été enregistrée. Vérifiez-la puis recommencez.</source><translation>تم تعديل هذه العملية من جهاز آخر منذ أن فتحتها: لم يُسجَّل تعديلك. تحقق منها ثم أعد المحاولة.</translation></message>
    <message><source>Un autre poste est en train de modifier cette opération. Réessayez dans un instant.</source><translation>جهاز آخر بصدد تعديل هذه العملية. أعد المحاولة بعد لحظة.</translation></message>
    <message><source>Un autre poste est en train de modifier ce client. Réessayez dans un instant.</source><translation>جهاز آخر بصدد تعديل هذا المتعامل. أعد المحاولة بعد لحظة.</translation></message>
</context>
</TS>
